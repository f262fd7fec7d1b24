/*
 * Shows a one-time gift page and passes control on to the first scene. Accepting and claiming both
 * store the gift key and then go through Close, which hides the page and calls LoadFirstScene if
 * there is an AdManager. Awake accepts straight away, so the page is seen only when Open is called
 * later, through the opener registered with promo.
 */
#include "frontend/WelcomePageHandler.h"

#include "engine/core/Log.h"
#include "engine/ui/Selectable.h"
#include "frontend/MenuLinks.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "promo/AdManager.h"
#include "promo/IAPCallbacksHandler.h"
#include "promo/PopupLinks.h"
#include "promo/PopupMotion.h"

namespace {

// The result tells the caller whether a live page was there to open.
bool OpenLiveWelcomePage() {
    if (!WelcomePageHandler::instance) return false;
    WelcomePageHandler::instance->Open();
    return true;
}
// Only the initialisation matters: it registers the opener during static start-up, and the value
// itself is not read.
[[maybe_unused]] const bool kWelcomePageProvided = promo::ProvideWelcomePage(&OpenLiveWelcomePage);

}  // namespace

void WelcomePageHandler::Awake() {
    instance = this;
    gameObject().SetActive(false);
    Acceptbuttonclicked();
}

void WelcomePageHandler::OnDestroy() {
    // A page that has since been replaced must not clear its successor's reference.
    if (instance.get() == this) instance.reset();
}

void WelcomePageHandler::Acceptbuttonclicked() {
    // Stored before Close, because Close begins the hand-over.
    platform::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    Close();
}

void WelcomePageHandler::Close() {
    gameObject().SetActive(false);
    if (AdManager::instance) AdManager::instance->LoadFirstScene();
}

void WelcomePageHandler::Open() {
    engine::Debug::LogError("----------- welcomegift open");
    // Awake left the object inactive, so it is activated before the popup slides in.
    gameObject().SetActive(true);
    promo::SlideIn(PopUp.get());
}

void WelcomePageHandler::claimBtnClick() {
    // The controller's gift (config file, then the promotion document), else the page's own.
    const int coins =
        AdManager::instance ? AdManager::instance->WelcomeGiftReward : WelcomeGiftReward;
    // A gift of zero or less credits nothing, but the page still counts as claimed and closes.
    if (coins > 0)
        IAPCallbacksHandler::AddCoins(coins, AdManager::RewardDescType::WelcomeGift,
                                      AdManager::RewardType::WelcomeGift);
    // Disabling the button stops a second press from crediting the coins again.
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
