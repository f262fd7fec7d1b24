/*
 * Runs the reward popup from opening to payout. Awake restores the design index and hides
 * everything, Open shows one design and restarts the delay, and Update reveals the claim buttons
 * once the delay has passed. A claim pays directly, while a video pays through CompleteMethod, and
 * both then close the popup. Popupopened decides whether time is counted.
 */
#include "online/dailyreward/Dailyrewardscript.h"

#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "online/OnlineLinks.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"

using platform::PlayerPrefs;

namespace {

void AddCoins(int coins) {
    PlayerPrefs::SetInt(GameEnums::Coins, PlayerPrefs::GetInt(GameEnums::Coins) + coins);
    PlayerPrefs::Save();
}

}  // namespace

engine::GameObject* Dailyrewardscript::popup() {
    return Popup ? Popup.get() : &gameObject();
}

void Dailyrewardscript::Awake() {
    engine::ClaimSingleton(Obj, this);
    const int designs = static_cast<int>(Rewardpopuptypes.size());
    Popuptype = PlayerPrefs::GetInt("Dailyrewardpopup", 0);
    // The saved index may not fit the current list of designs, so an index out of range falls back
    // to the first one.
    if (Popuptype < 0 || Popuptype >= designs) Popuptype = 0;
    for (auto& d : Rewardpopuptypes)
        if (d) d->SetActive(false);
    // Without a separate Popup this switches off the behaviour's own object. Obj is claimed before
    // that, so the popup can still be reached and opened.
    popup()->SetActive(false);
}

void Dailyrewardscript::OnDestroy() {
    engine::ReleaseSingleton(Obj, this);
}

void Dailyrewardscript::EnableDailyrewardpopup() {
    Sessioncount = PlayerPrefs::GetInt("SessionCount");
    Open();
}

void Dailyrewardscript::Open() {
    popup()->SetActive(true);
    const int designs = static_cast<int>(Rewardpopuptypes.size());
    if (Popuptype < 0 || Popuptype >= designs) Popuptype = 0;
    if (designs > 0 && Rewardpopuptypes[Popuptype]) {
        engine::GameObject* design = Rewardpopuptypes[Popuptype].get();
        design->SetActive(true);
        const engine::Vector3 p = design->transform().localPosition();
        // The design starts 1000 units above its resting place and springs down to it in 0.4
        // seconds.
        engine::Tween::MoveLocalFrom(design, engine::Vector3{p.x, p.y + 1000.f, p.z})
            .Time(0.4f)
            .Ease(engine::EaseType::Spring)
            .Start();
    }
    for (auto& b : Allclaimsbuttons)
        if (b) b->SetActive(false);
    // The next design is saved on opening, so the turn advances even if nothing is claimed. With
    // three designs the index runs 0, 1, 2 and back to 0.
    Popuptype = designs > 0 ? (Popuptype + 1) % designs : 0;
    PlayerPrefs::SetInt("Dailyrewardpopup", Popuptype);
    PlayerPrefs::Save();
    timervalue = 0;
    // Set here as well as in OnEnable, because activating a separate Popup object need not enable
    // this behaviour.
    Popupopened = true;
    online::LaunchPopupOpened();
}

void Dailyrewardscript::Update() {
    if (!Popupopened || online::MenuAdvertOpen()) return;
    timervalue += engine::Time::deltaTime();
    if (timervalue >= kClaimDelay) {
        EnableAllcalimsbuttons();
        // The timer starts again, so this pass repeats every 3 seconds while the popup is open.
        timervalue = 0;
    }
}

void Dailyrewardscript::EnableAllcalimsbuttons() {
    for (auto& b : Allclaimsbuttons) {
        // Buttons already visible are skipped, otherwise each repeated pass would restart their
        // scaling.
        if (!b || b->activeSelf()) continue;
        b->SetActive(true);
        engine::Tween::ScaleFrom(b.get(), engine::Vector3{0, 0, 0})
            .Time(0.4f)
            .Ease(engine::EaseType::Spring)
            .Start();
    }
}

void Dailyrewardscript::Close() {
    popup()->SetActive(false);
    Popupopened = false;
}

void Dailyrewardscript::ClaimRewardbuttonfunction() {
    AddCoins(kClaimCoins);
    Close();
}

void Dailyrewardscript::Watchvideorewardbuttonfunction() {
    // Pays only through the completion: a skipped or failed video leaves the popup open.
    online::ShowRewardedVideo([] {
        // Goes through Obj because the popup may have been destroyed while the video played.
        if (Obj) Obj->CompleteMethod();
    });
}

void Dailyrewardscript::CompleteMethod() {
    AddCoins(kVideoCoins);
    Close();
}
