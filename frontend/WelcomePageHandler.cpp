#include "frontend/WelcomePageHandler.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "frontend/MenuLinks.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "promo/AdManager.h"
#include "promo/PopupLinks.h"

namespace {

bool OpenLiveWelcomePage() {
    if (!WelcomePageHandler::instance) return false;
    WelcomePageHandler::instance->Open();
    return true;
}
[[maybe_unused]] const bool kWelcomePageProvided = promo::ProvideWelcomePage(&OpenLiveWelcomePage);

}  // namespace

void WelcomePageHandler::Awake() {
    instance = this;
    gameObject().SetActive(false);
    Acceptbuttonclicked();
}

void WelcomePageHandler::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void WelcomePageHandler::Acceptbuttonclicked() {
    platform::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    Close();
}

void WelcomePageHandler::Close() {
    gameObject().SetActive(false);
    if (AdManager::instance) AdManager::instance->LoadFirstScene();
}

void WelcomePageHandler::Open() {
    engine::Debug::LogError("----------- welcomegift open");
    gameObject().SetActive(true);
    if (!PopUp) return;
    // The popups' common slide-in: down from 1000 above into place, springing.
    PopUp->transform().setLocalPosition({0, 0, 0});
    engine::Tween::MoveLocalFrom(PopUp.get(), engine::Axes{.y = 1000.f})
        .Time(0.4f)
        .Ease(engine::EaseType::Spring)
        .Start();
}

void WelcomePageHandler::claimBtnClick() {
    if (WelcomeGiftReward > 0)
        platform::PlayerPrefs::SetInt(
            GameEnums::Coins, platform::PlayerPrefs::GetInt(GameEnums::Coins) + WelcomeGiftReward);
    if (ClaimBtn)
        if (auto* button = ClaimBtn->GetComponent<engine::Selectable>())
            button->interactable = false;
    // The gift is claimed once: without the key the hand-over would open the page again and pay
    // again.
    platform::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    Close();
}

void WelcomePageHandler::Closeappclicked() {
    platform::Application::Quit();
}

void WelcomePageHandler::Privacypolicyclicked() {
    platform::Application::OpenURL(frontend::PrivacyLink());
}
