#include "promo/OnlineHooks.h"

#include "online/OnlineLinks.h"
#include "online/dailyreward/Dailyrewardscript.h"
#include "promo/AdManager.h"
#include "promo/PopupLinks.h"
#include "promo/admanager.h"

namespace promo {
namespace {

void LaunchPopupOpened() {
    if (AdManager::instance) AdManager::instance->Sessionpopupopened = true;
}

// The menu's advert page is not drawn on the desktop yet, so it never covers the daily reward.
bool MenuAdvertOpen() {
    return false;
}

// The launch popup: true only when the popup object lives and opened.
bool OpenDailyRewardPopup() {
    Dailyrewardscript* popup = Dailyrewardscript::Obj.get();
    if (!popup) return false;
    popup->EnableDailyrewardpopup();
    return true;
}

// The controller's pending callback is released exactly once per video (watched, closed early, or
// none to show), so `done` runs at most once and never for a video that was not watched.
void DailyRewardVideo(online::OnlineCall done) {
    AdManager* ads = AdManager::instance.get();
    if (!ads || !done) return;
    // A second press while the video plays must not replace the pending payment.
    if (admanager::instance && admanager::instance->advertShowing()) return;
    ads->ShowRewardVideoWithCallback([done](bool rewarded) {
        if (rewarded) done();
    });
    ads->PlayRewardedVideo();
}

}  // namespace

void ProvideOnlineHooks() {
    online::ProvideSessionCalls(&LaunchPopupOpened, &MenuAdvertOpen);
    online::ProvideRewardedVideo(&DailyRewardVideo);
    ProvideDailyReward(&OpenDailyRewardPopup);
}

}  // namespace promo
