// MenuAdPageHandler — the full-page menu advert: a picture that leads to a link.
//
// The controller puts the advert's picture in (SetPicture) and calls Open(): after
// `AdManager::menuAdDelay` seconds the page shows and the picture fades in (in real time, so a
// paused game still sees it); the close button appears after 2.5 s. While the page is open the
// controller's `IsMenuadloaded` is true and other popups wait. A click opens the advert's link and
// closes; closing moves the controller on to the next advert with a picture.
#pragma once

#include <memory>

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

    void SetPicture(std::shared_ptr<engine::Texture> picture);
    void Open();
    void showMenuAd();
    void MenuAdClick();
    void Close();

    void Awake() override;
    void OnDestroy() override;

    LR_METHODS(MenuAdPageHandler, {"showMenuAd", &MenuAdPageHandler::showMenuAd},
               {"MenuAdClick", &MenuAdPageHandler::MenuAdClick},
               {"Close", &MenuAdPageHandler::Close})
};
