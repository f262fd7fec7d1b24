#include "promo/MenuAdPageHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RawImage.h"
#include "platform/Application.h"
#include "promo/AdManager.h"
#include "promo/PopupMotion.h"

void MenuAdPageHandler::Awake() {
    engine::ClaimSingleton(instance, this);
    gameObject().SetActive(false);
}

void MenuAdPageHandler::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

void MenuAdPageHandler::SetPicture(std::shared_ptr<engine::Texture> picture) {
    if (!MenuAdImgNew) return;
    if (auto* raw = MenuAdImgNew->GetComponent<engine::RawImage>()) raw->texture = picture;
}

void MenuAdPageHandler::Open() {
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    OpenedMenuAdIndex = ads->CurrentMenuAdIndex;
    Invoke("showMenuAd", ads->menuAdDelay);
    ads->IsMenuadloaded = true;
}

void MenuAdPageHandler::showMenuAd() {
    gameObject().SetActive(true);
    if (MenuAdImg) {
        engine::Tween::FadeFrom(MenuAdImg.get(), 0.f).Time(1.f).IgnoreTimeScale().Start();
    }
    promo::PopInLate(CloseBtn.get(), 2.5f, 0.4f, true);
}

void MenuAdPageHandler::MenuAdClick() {
    AdManager* ads = AdManager::instance.get();
    if (ads && OpenedMenuAdIndex >= 0 &&
        static_cast<std::size_t>(OpenedMenuAdIndex) < ads->MenuAdLinkTo.size())
        platform::Application::OpenURL(
            ads->MenuAdLinkTo[static_cast<std::size_t>(OpenedMenuAdIndex)]);
    Close();
}

void MenuAdPageHandler::Close() {
    CancelInvoke("showMenuAd");
    AdManager* ads = AdManager::instance.get();
    if (ads) ads->SetCurrentMenuAdIndex();
    gameObject().SetActive(false);
    if (ads) ads->IsMenuadloaded = false;
}
