/*
 * Holds one advert's picture, link and closing callback, and shows the page through a delayed call
 * made by name. A click ends in Close as well, so the callback runs on either way out.
 */
#include "promo/MenuAdPageHandler.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RawImage.h"
#include "platform/Application.h"
#include "promo/PopupMotion.h"

void MenuAdPageHandler::Awake() {
    engine::ClaimSingleton(instance, this);
    gameObject().SetActive(false);
}

void MenuAdPageHandler::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

void MenuAdPageHandler::SetAdvert(std::shared_ptr<engine::Texture> picture, std::string link,
                                  int index) {
    OpenedMenuAdIndex = index;
    link_ = std::move(link);
    if (!MenuAdImgNew) return;
    if (auto* raw = MenuAdImgNew->GetComponent<engine::RawImage>()) raw->texture = picture;
}

void MenuAdPageHandler::Open(float delay, std::function<void()> onClosed) {
    onClosed_ = std::move(onClosed);
    Invoke("showMenuAd", delay);
}

void MenuAdPageHandler::showMenuAd() {
    gameObject().SetActive(true);
    if (MenuAdImg) {
        engine::Tween::FadeFrom(MenuAdImg.get(), 0.f).Time(1.f).IgnoreTimeScale().Start();
    }
    promo::PopInLate(CloseBtn.get(), 2.5f, 0.4f, true);
}

void MenuAdPageHandler::MenuAdClick() {
    if (!link_.empty()) platform::Application::OpenURL(link_);
    Close();
}

void MenuAdPageHandler::Close() {
    // Closing during the delay must cancel the pending call, or the page would still appear
    // afterwards.
    CancelInvoke("showMenuAd");
    gameObject().SetActive(false);
    // Emptied before it runs, so a second Close calls nothing and a callback that reopens the page
    // keeps its new one.
    if (auto done = std::exchange(onClosed_, nullptr)) done();
}
