/*
 * Offers a character for a rewarded video and stores the unlock. Open() gets the character from
 * WatchFinalUnlock and activates the object; the claim button requests a video, whose callback
 * runs CompleteMethod() if it was earned. Completing and closing both end by deactivating the
 * object, so OnDisable() is the one place that notifies AdManager and reloads the character page.
 * `Popupopened` and `started_` tell it whether an offer was really closed.
 */
#include "frontend/popups/Watchvideoupgradescript.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "frontend/Loading.h"
#include "frontend/popups/WatchFinalUnlock.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "promo/AdManager.h"
#include "promo/AdvertLinks.h"
#include "promo/PopupLinks.h"
#include "promo/PopupMotion.h"

namespace {

bool OpenLiveUpgradeUnlock(int kind) {
    // False means that no offer appeared: either no object is live or Open() found nothing to
    // offer.
    return Watchvideoupgradescript::Obj && Watchvideoupgradescript::Obj->Open(kind);
}

[[maybe_unused]] const bool kUpgradeUnlockProvided =
    promo::ProvideUpgradeUnlock(&OpenLiveUpgradeUnlock);

constexpr const char* kPopupTypeKey = "Watchvideoupgradepopup";
// The character page: closing the offer there rebuilds it with the new lock state.
constexpr const char* kCharacterPage = "characterSelection";

}  // namespace

void Watchvideoupgradescript::Awake() {
    Obj = this;
    engine::Debug::Log("Watchvideoupgradescript ready");
    Popuptype = platform::PlayerPrefs::GetInt(kPopupTypeKey, 0);
}

void Watchvideoupgradescript::Start() {
    gameObject().SetActive(false);
    // Set after the hiding above, so the OnDisable() it causes still sees false and reports no
    // closing.
    started_ = true;
}

void Watchvideoupgradescript::OnDestroy() {
    if (Obj.get() == this) Obj.reset();
}

bool Watchvideoupgradescript::Open(int /*temp*/) {
    engine::Debug::Log("mee  ", WatchFinalUnlock::mee ? "present" : "absent");
    // Both tests come before anything is shown, and CheckMyCarsData() also makes the choice that
    // the next line reads.
    if (!WatchFinalUnlock::mee || !WatchFinalUnlock::mee->CheckMyCarsData()) return false;
    Upgradeindex = WatchFinalUnlock::mee->chosenCharacter();
    gameObject().SetActive(true);
    promo::SetShown(Rewardpopuptypes.get(), true);
    promo::SlideIn(Rewardpopuptypes.get());
    platform::PlayerPrefs::SetInt(kPopupTypeKey, Popuptype);
    if (AdManager::instance) AdManager::instance->Sessionpopupopened = true;
    return true;
}

void Watchvideoupgradescript::OnEnable() {
    Popupopened = true;
    promo::SetShown(Allclaimsbuttons.get(), true);
    promo::PopInLate(Allclaimsbuttons.get(), 4.f, 0.4f);
}

void Watchvideoupgradescript::OnDisable() {
    if (!Popupopened) return;
    // Cleared before the calls below, so one opening is reported at most once; OnEnable() sets it
    // again.
    Popupopened = false;
    if (!started_) return;  // hidden by its own first run, not closed by the player
    if (AdManager::instance) AdManager::instance->UpgradeUnlockPopupCheckDone();
    if (engine::SceneManager::GetActiveScene().name == kCharacterPage) {
        Loading::levelName = kCharacterPage;
        engine::SceneManager::LoadSceneAsync("LoadingScene");
    }
}

void Watchvideoupgradescript::WatchvideoUpgradebuttonfunction() {
    // The video's answer may arrive after this object is gone, so the callback holds a Ref and
    // tests it first.
    engine::Ref<Watchvideoupgradescript> self;
    self = this;
    // The unlock comes only when the video was watched to its end.
    if (!promo::ShowRewardedTurn([self](bool earned) {
            if (earned && self) self->CompleteMethod();
        }))
        engine::Debug::Log("no rewarded video to unlock the character with");
}

void Watchvideoupgradescript::CompleteMethod() {
    // Read afresh because the whole array is written back: an old copy would undo unlocks stored
    // in the meantime.
    charLockList = PrefsX::GetIntArray(GameEnums::charsLockStatus, 0, 11);
    // An index outside the array, such as the -1 from chosenCharacter(), stores nothing, but the
    // offer still closes.
    if (Upgradeindex >= 0 && Upgradeindex < static_cast<int>(charLockList.size())) {
        charLockList[static_cast<std::size_t>(Upgradeindex)] = 1;
        PrefsX::SetIntArray(GameEnums::charsLockStatus, charLockList);
    }
    gameObject().SetActive(false);
}

void Watchvideoupgradescript::Closebuttonfunction() {
    gameObject().SetActive(false);
}
