/*
 * Announces a coin reward that its caller credits, and itself credits only the coins of a further
 * video. Opening activates the hidden object, fills its texts and starts the motions. The video
 * button hands the ad controller a callback, and a true answer there credits the coins and closes
 * the popup.
 */
#include "promo/CoinsClaimPopHandler.h"

#include <string>

#include "engine/core/Singleton.h"
#include "progress/Counters.h"
#include "progress/GameEnums.h"
#include "promo/PopupMotion.h"

namespace {

const char* ThankYouLine(AdManager::RewardDescType kind) {
    using D = AdManager::RewardDescType;
    switch (kind) {
        case D::WatchVideo:
            return "Thank you for Watching!";
        case D::Sharing:
            return "Thank you for Sharing!";
        case D::Rating:
            return "Thank you for Rating!";
        default:
            return "";
    }
}

}  // namespace

void CoinsClaimPopHandler::Awake() {
    engine::ClaimSingleton(instance, this);
    // The instance is claimed before hiding, so callers can reach the popup while it is inactive.
    gameObject().SetActive(false);
}

void CoinsClaimPopHandler::OnDestroy() {
    engine::ReleaseSingleton(instance, this);
}

void CoinsClaimPopHandler::Open(int Coins, AdManager::RewardDescType rewardType) {
    gameObject().SetActive(true);
    // A welcome gift leaves the description text as it stands; kinds without a line of their own
    // clear it.
    if (rewardType != AdManager::RewardDescType::WelcomeGift)
        promo::SetText(Desc.get(), ThankYouLine(rewardType));
    promo::SetText(RewardDesc.get(), "Your reward " + std::to_string(Coins) + " Coins");
    promo::SlideIn(PopUp.get());
    promo::PopInLate(CloseBtn.get(), 2.5f, 0.5f);
}

void CoinsClaimPopHandler::Close() {
    gameObject().SetActive(false);
}

void CoinsClaimPopHandler::WatchVideoClick() {
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    engine::Ref<CoinsClaimPopHandler> self;
    self = this;
    // The callback is handed over before playback starts, and checks its Ref because the popup may
    // be gone when the video answers.
    ads->ShowRewardVideoWithCallback([self](bool rewarded) {
        if (self) self->OnWatchAgainVideo(rewarded);
    });
    ads->PlayRewardedVideo();
}

void CoinsClaimPopHandler::OnWatchAgainVideo(bool rewarded) {
    AdManager* ads = AdManager::instance.get();
    if (!rewarded || !ads) return;
    const int n = ads->RewardToWatchAnotherVideo;
    // The watch-again reward opens no second popup: it is paid straight in.
    progress::AddToStoredCount(GameEnums::Coins, n);
    ads->ShowToast(std::to_string(n) + " coins added successfully");
    Close();
    ads->ShowToast(std::to_string(n) + " Coins added successfully");
}
