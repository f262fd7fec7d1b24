/*
 * Runs the star rating popup and plugs it into the promo layer through two functions registered
 * during static initialisation. Opening goes through `instance`, which Awake() sets, so nothing
 * can be opened before a popup has woken. StarClick() decides which button follows; both buttons
 * store the flag, call the handlers and end in Close(), which tells AdManager that the check is
 * done.
 */
#include "frontend/popups/RatePopHandler.h"

#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "promo/AdManager.h"
#include "promo/PopupLinks.h"
#include "promo/PopupMotion.h"

namespace {

bool OpenLiveRatePopup() {
    if (!RatePopHandler::instance) return false;
    RatePopHandler::instance->Open();
    return true;
}

bool CloseRatePopupIfOn(engine::GameObject& obj) {
    auto* popup = obj.GetComponent<RatePopHandler>();
    // False tells the caller that the object carries no rating popup and was left as it is.
    if (!popup) return false;
    popup->Close();
    return true;
}

[[maybe_unused]] const bool kRatePopupProvided =
    promo::ProvideRatePopup(&OpenLiveRatePopup, &CloseRatePopupIfOn);

}  // namespace

void RatePopHandler::Awake() {
    instance = this;
    gameObject().SetActive(false);
}

void RatePopHandler::OnDestroy() {
    if (instance.get() == this) instance.reset();
}

void RatePopHandler::Open() {
    gameObject().SetActive(true);
    // Clears what an earlier rating left behind, so neither button is offered until a star is
    // clicked.
    for (auto& star : FillStars) promo::SetShown(star.get(), false);
    promo::SetShown(ThankYouBtn.get(), false);
    promo::SetShown(RateBtn.get(), false);
    if (AdManager::instance && !AdManager::instance->RateDesc.empty())
        promo::SetText(Desc.get(), AdManager::instance->RateDesc);
    promo::SlideIn(PopUp.get());
}

void RatePopHandler::StarClick(int StarCount) {
    promo::SetShown(RateBtn.get(), false);
    promo::SetShown(ThankYouBtn.get(), false);
    // StarCount counts from 1 and i from 0: a click on 3 fills indexes 0, 1 and 2 and empties the
    // rest, so a lower second choice also shows correctly.
    for (std::size_t i = 0; i < FillStars.size(); ++i)
        promo::SetShown(FillStars[i].get(), static_cast<int>(i) < StarCount);
    promo::SetShown(StarCount >= 4 ? RateBtn.get() : ThankYouBtn.get(), true);
}

int RatePopHandler::filledStars() const {
    int n = 0;
    for (const auto& star : FillStars) n += star && star->activeSelf() ? 1 : 0;
    return n;
}

void RatePopHandler::ThankYouClick() {
    platform::PlayerPrefs::SetString("IsRated", "true");
    callSuccessHandlers();
    Close();
}

void RatePopHandler::RateClick() {
    platform::PlayerPrefs::SetString("IsRated", "true");
    if (AdManager* ads = AdManager::instance.get()) {
        if (!ads->StorePageUrl.empty()) platform::Application::OpenURL(ads->StorePageUrl);
        // The delayed payout is started on AdManager, not on this popup, which Close() deactivates
        // a few lines below.
        if (ads->RateCoins > 0)
            ads->StartCoroutine(
                ads->AddCoinsWithDelay(2.f, ads->RateCoins, AdManager::RewardDescType::Rating));
    }
    callSuccessHandlers();
    Close();
}

void RatePopHandler::Close() {
    if (AdManager::instance) AdManager::instance->RatePopupCheckDone();
    gameObject().SetActive(false);
}

void RatePopHandler::callSuccessHandlers() {
    // A copy: a handler may remove itself while the list is walked.
    const auto handlers = RateSuccessCallBack;
    // Calling an empty std::function throws, so such entries are skipped.
    for (const auto& handler : handlers)
        if (handler) handler();
}
