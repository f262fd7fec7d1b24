// MenuAdPageHandler — the full-page menu advert: a picture that leads to a link.
//
// The controller hands over the advert (picture, link, its index) and calls Open(delay, onClosed):
// after `delay` seconds the page shows and the picture fades in (in real time, so a paused game
// still sees it); the close button appears after 2.5 s. A click opens the advert's link and
// closes; closing runs `onClosed`, with which the controller moves on to the next advert with a
// picture and lets the other popups go on.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

namespace engine {
class Texture;
}

class MenuAdPageHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<MenuAdPageHandler> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(MenuAdPageHandler);

    engine::Ref<engine::GameObject> MenuAdImg;     // fades in
    engine::Ref<engine::GameObject> MenuAdImgNew;  // carries the advert's picture (a RawImage)
    engine::Ref<engine::GameObject> CloseBtn;
    int OpenedMenuAdIndex = -1;

    void SetAdvert(std::shared_ptr<engine::Texture> picture, std::string link, int index);
    void Open(float delay, std::function<void()> onClosed);
    void showMenuAd();
    void MenuAdClick();
    void Close();

    void Awake() override;
    void OnDestroy() override;

    LR_METHODS(MenuAdPageHandler, {"showMenuAd", &MenuAdPageHandler::showMenuAd},
               {"MenuAdClick", &MenuAdPageHandler::MenuAdClick},
               {"Close", &MenuAdPageHandler::Close})

  private:
    std::string link_;
    std::function<void()> onClosed_;
};
