// AdManager's popup decisions: the rate, share and upgrade-unlock checks with their callbacks, the
// launch popup, the popup registry, and the rewarded-video bookkeeping.
#include <algorithm>
#include <utility>

#include "engine/core/Log.h"
#include "platform/PlayerPrefs.h"
#include "promo/AdManager.h"
#include "promo/AdvertLinks.h"
#include "promo/IAPCallbacksHandler.h"
#include "promo/PopupLinks.h"

namespace {

bool Contains(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// Calls a pending callback once and clears it first, so a callback that schedules another popup
// may set a new one.
template <class F, class... Args>
void Release(F& callback, Args&&... args) {
    if (!callback) return;
    F pending = std::exchange(callback, nullptr);
    pending(std::forward<Args>(args)...);
}

constexpr int kLevelCompleteBased = 2;  // Watchvideoupgradescript::Levelcompeltebased

}  // namespace

void AdManager::ShowRewardVideo(int coins, RewardType type) {
    VideoRewardCoins = coins;
    VideoRewardType = type;
}

void AdManager::ShowRewardVideoWithCallback(RewardVideoCallback SuccessCallback) {
    RewardSuccessEvent = std::move(SuccessCallback);
}

void AdManager::VideoWatchedSuccessfully(bool isRewarded) {
    if (RewardSuccessEvent) {
        Release(RewardSuccessEvent, isRewarded);
        return;
    }
    IAPCallbacksHandler::VideoRewardCallback(isRewarded);
}

void AdManager::PlayRewardedVideo() {
    engine::Ref<AdManager> self;
    self = this;
    const bool shown = promo::ShowRewardedTurn([self](bool earned) {
        if (self) self->VideoWatchedSuccessfully(earned);
    });
    // No video to show: the waiting side hears "not rewarded" (a pending callback, or the noted
    // kind: the double-coins offer closes, a resume fails the run).
    if (!shown) VideoWatchedSuccessfully(false);
}

bool AdManager::CheckAndDisplayRatePopUp(int LvlNo) {
    if (isWifi_OR_Data_Availble() && Contains(RatingPopInLevels, LvlNo) &&
        platform::PlayerPrefs::GetString("IsRated", "false") == "false") {
        Invoke("ShowRatePopUp", PopUpDelayTime);
        return true;
    }
    Release(RateSuccessEvent);
    return false;
}

void AdManager::ShowRatePopWithCallback(int LvlNo, RatePopupCallback callback) {
    RateSuccessEvent = std::move(callback);
    CheckAndDisplayRatePopUp(LvlNo);
}

void AdManager::RatePopupCheckDone() {
    Release(RateSuccessEvent);
}

void AdManager::ShowRatePopUp() {
    // A popup missing from the scene must not keep the caller waiting for good.
    if (!promo::OpenRatePopup()) RatePopupCheckDone();
}

bool AdManager::CheckAndDisplayPopUp(int LvlNo) {
    if (isWifi_OR_Data_Availble() && Contains(SharingPopInLevels, LvlNo) &&
        platform::PlayerPrefs::GetString("IsFBShared", "false") == "false") {
        Invoke("ShowSharePopUp", PopUpDelayTime);
        return true;
    }
    return false;
}

void AdManager::ShowSharePopUp() {
    promo::OpenSharePopup();
}

void AdManager::CheckUpgradeUnlockPopup(int LvlNo, UpgradeUnlockCallback callback) {
    UpgradeSuccessEvent = std::move(callback);
    if (Contains(Watchvideoupgradelevelcomplete, LvlNo) &&
        promo::OpenUpgradeUnlock(kLevelCompleteBased))
        return;  // pending until UpgradeUnlockPopupCheckDone
    Release(UpgradeSuccessEvent);
}

void AdManager::UpgradeUnlockPopupCheckDone() {
    Release(UpgradeSuccessEvent);
}

void AdManager::Opensessionbasedpopups() {
    if (Sessionpopupopened || SessionCount < DailyRewardStartFromSessionCount) return;
    // Without a daily reward popup object the flag stays false: the next menu visit tries again.
    if (promo::OpenDailyReward()) Sessionpopupopened = true;
}

void AdManager::CloseAllactivepopups() {
    for (const auto& popup : Allpopups) {
        if (!popup) continue;
        if (popup->activeSelf()) popup->SetActive(false);
        // The rating popup's close also releases a pending rate callback, active or not.
        promo::CloseRatePopupOn(*popup);
    }
}

bool AdManager::Checkanyactivepopupmethod() const {
    return std::any_of(Allpopups.begin(), Allpopups.end(),
                       [](const auto& p) { return p && p->activeSelf(); });
}
