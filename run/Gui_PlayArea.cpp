/*
 * Runs the in-game display of a run: the start-key offer, the pause button, the revive popup and
 * the hand-over of the run's totals. Update watches the player's runner and calls offerRevive
 * while it is stopped in single-player; from there a button leads to a revive, or failRun ends the
 * run. Both failRun and a finished race go through bankRun, which copies the totals into
 * levelFail::endedRun for the result page. The static gui reference lets the hooks registered at
 * program start reach the live instance.
 */
#include "run/Gui_PlayArea.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "frontend/BGSoundManager.h"
#include "frontend/MenuPage.h"
#include "frontend/PageLinks.h"
#include "frontend/PopupManager.h"
#include "frontend/SoundManager.h"
#include "missions/MissionStage.h"
#include "missions/levelFail.h"
#include "missions/missionsScript.h"
#include "platform/PlayerPrefs.h"
#include "progress/Counters.h"
#include "progress/GameEnums.h"
#include "promo/AdManager.h"
#include "promo/PopupLinks.h"
#include "promo/ToastOverlay.h"
#include "promo/admanager.h"
#include "race/PelkMultiManager.h"
#include "run/HelpController.h"
#include "run/camera/SmoothFollowCs.h"
#include "run/runner/PlyerMStright.h"

namespace {
// Seconds between a press on the keys button and SaveMeWithKeys; the countdown is not stopped
// during this gap.
constexpr float kKeysReviveDelay = 0.5f;
constexpr float kMusicVolumePercent = 60.f;
constexpr float kEffectVolume = 0.6f;
// Opening the character page makes the next revive cost one key again.
void ResetRevivePrice() {
    Gui_PlayArea::SaveTimes = 1;
}
// The constant exists only so that its initialiser runs the registration while the program starts;
// nothing reads it, hence maybe_unused. The two constants further down work the same way.
[[maybe_unused]] const bool kRevivePriceResetProvided =
    frontend::ProvideCharacterPageOpened(&ResetRevivePrice);

// The mission controller stores the coins of a finished mission and plays the mission sound.
int HudCoins() {
    // The hook stays registered for the whole program, while the display comes and goes with its
    // scene: without one the coins read 0 and the mission clip is null.
    return Gui_PlayArea::gui ? Gui_PlayArea::gui->Coins : 0;
}
std::shared_ptr<engine::AudioClip> HudMissionSound() {
    return Gui_PlayArea::gui ? Gui_PlayArea::gui->MissionSound : nullptr;
}
[[maybe_unused]] const bool kHudPiecesProvided =
    missions::ProvideHudPieces({&HudCoins, &HudMissionSound});

// The promotion controller's answer to a rewarded video it noted (double coins, resume).
bool HudRewardAction(promo::HudAction action) {
    Gui_PlayArea* hud = Gui_PlayArea::gui.get();
    // False tells the caller that there was no display to act on. With one, the answer is true
    // once the action has been passed on.
    if (!hud) return false;
    switch (action) {
        case promo::HudAction::CloseKeyPop:
            hud->closeKeyPop();
            break;
        case promo::HudAction::ResumeWithFullHealth:
            hud->ResumeWithFullHealth();
            break;
        case promo::HudAction::MakeFail:
            hud->M_makeFail();
            break;
    }
    return true;
}
[[maybe_unused]] const bool kHudRewardProvided = promo::ProvideHudReward(&HudRewardAction);

}  // namespace

const engine::MethodTable& Gui_PlayArea::methodTable() const {
    // Invoke and InvokeRepeating take methods by these names, so renaming one means changing its
    // entry and the calling string together.
    static const engine::MethodTable table = engine::MethodTable::Of<Gui_PlayArea>({
        {"RotateAmount", &Gui_PlayArea::RotateAmount},
        {"ResumeWithFullHealth", &Gui_PlayArea::ResumeWithFullHealth},
        {"CompleteMethod", &Gui_PlayArea::CompleteMethod},
        {"MakeFail", &Gui_PlayArea::MakeFail},
        {"M_makeFail", &Gui_PlayArea::M_makeFail},
        {"SaveMeWithKeys", &Gui_PlayArea::SaveMeWithKeys},
        {"closeKeyPopNow", &Gui_PlayArea::closeKeyPopNow},
    });
    return table;
}

void Gui_PlayArea::SetText(engine::GameObject* obj, const std::string& text) {
    if (!obj) return;
    // The object may carry a UI Text or a TextMesh; whichever is present gets the string, and an
    // object with neither is left alone.
    if (auto* t = obj->GetComponent<engine::Text>()) t->text = text;
    if (auto* t = obj->GetComponent<engine::TextMesh>()) t->text = text;
}

void Gui_PlayArea::SetShown(engine::GameObject* obj, bool shown) {
    // Callers such as Update run every frame, so SetActive is called only when the object's own
    // flag really changes.
    if (obj && obj->activeSelf() != shown) obj->SetActive(shown);
}

void Gui_PlayArea::PlayEffect(const Clip& clip) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayAudioClip(clip, kEffectVolume);
}

// ---------------------------------------------------------------------------------------------
// The HUD's own frame and revive offer

void Gui_PlayArea::Awake() {
    gamePause = false;
    // The time scale is global and PauseGame leaves it at 0, so a run started after leaving a
    // paused one would stand still without this reset.
    engine::Time::SetTimeScale(1.f);
    gui = this;
    missionsScript::CoinsBefore = 0;
    missionsScript::completedInRun = 0;
    // An object named "pauseScreen" takes precedence over an assigned pauseBg; it has to be found
    // before the next step hides it.
    if (engine::GameObject* pause = engine::GameObject::Find("pauseScreen")) pauseBg = pause;
    SetShown(pauseBg.get(), false);
    SetShown(LifesPop.get(), false);
    if (MenuPage::isSinglePlayer && PopupManager::mee) PopupManager::mee->hideAllPopups();
    if (BGSoundManager* bg = BGSoundManager::Instance()) {
        bg->PlayAudioClip(GameBgSound);
        bg->SetVolume(kMusicVolumePercent);
    }
    if (RuunerSorce) {
        RuunerSorce->clip = RunningSound;
        RuunerSorce->loop = true;
        if (RunningSound && !RuunerSorce->isPlaying()) RuunerSorce->Play();
    }
    for (auto* icon : {shieldIcon.get(), boosterIcon.get(), CDoubleIcon.get()})
        SetShown(icon, false);
    SetText(keysTimeTxt.get(), std::to_string(kReviveCountFrom));
}

// The run music belongs to the run: leaving the run scene (for the result page, the menu or a
// restart) stops it, so run and menu music never play together.
void Gui_PlayArea::OnDestroy() {
    // Cleared only while it still points here: if another display's Awake has already put itself
    // into gui, that reference must survive.
    if (gui.get() == this) gui.reset();
    if (BGSoundManager* bg = BGSoundManager::Instance()) bg->StopPlaying();
}

bool Gui_PlayArea::pauseButtonShown() const {
    if (!MenuPage::isSinglePlayer || gamePause) return false;
    const PlyerMStright* runner = PlyerMStright::playerStraight.get();
    // These checks need both a help controller and a runner; when either is missing they are
    // skipped and the button stays visible.
    if (HelpController::mee && runner &&
        (HelpController::isHelpOn || runner->StopRun || missionsScript::missionPopShowing))
        return false;
    return true;
}

engine::Rect Gui_PlayArea::pauseButtonRect() const {
    const int w = engine::Screen::width(), h = engine::Screen::height();
    // The width is divided as an integer. A 1080 x 1920 screen gives a side of 108 at x = 490.9, y
    // = 76.8, so the button's centre sits just right of the middle.
    const float side = static_cast<float>(w / 10);
    return {static_cast<float>(w) / 2.2f, static_cast<float>(h) * 0.04f, side, side};
}

void Gui_PlayArea::OnGUI() {
    if (!pauseButtonShown()) return;
    const bool pressed = pauseIcon ? engine::GUI::Button(pauseButtonRect(), pauseIcon, pauseStyle)
                                   : engine::GUI::Button(pauseButtonRect(), "II", pauseStyle);
    if (pressed) PauseGame();
}

void Gui_PlayArea::PauseGame() {
    engine::Time::SetTimeScale(0.f);
    SetShown(pauseBg.get(), true);
    // Also makes pauseButtonShown false, so the button cannot be pressed again while paused.
    gamePause = true;
    if (BGSoundManager* bg = BGSoundManager::Instance()) bg->StopPlaying();
}

void Gui_PlayArea::Update() {
    // A race ends at the first finish; the ranking board then moves on to the result page, which
    // pays out this race (and never again the run before it).
    if (!raceBanked_ && !MenuPage::isSinglePlayer &&
        PelkMultiManager::MyGameState == PelkMultiManager::GameState::Finished) {
        // Latched first, so the totals are banked once although the state stays Finished. bankRun
        // rewrites the whole endedRun, which is why the stopped flag is set after it.
        raceBanked_ = true;
        bankRun();
        levelFail::endedRun.stopped = true;  // the race is over, whoever is still moving
    }
    PlyerMStright* runner = PlyerMStright::playerStraight.get();
    if (!runner || runner->StopRun) {
        // justRestarted keeps the popup from reopening while a revived runner still counts as
        // stopped. In a race a stopped player gets no offer.
        if (MenuPage::isSinglePlayer && runner && !runner->justRestarted) offerRevive();
        return;
    }
    // Reached only while the player is running, so a popup left open closes whichever way the
    // revive came.
    SetShown(LifesPop.get(), false);
}

void Gui_PlayArea::offerRevive() {
    // This method runs every frame while the player is down, so all of it outside the OneShot
    // block must bear repeating. saveMeLimit counts revives by video; once it reaches the limit,
    // the run fails without any offer, the keys button included.
    if (saveMeLimit == kVideoReviveLimit) {
        failRun();
        return;
    }
    SetShown(LifesPop.get(), true);
    SetText(Needkeystxt.get(), std::to_string(SaveTimes));
    totalLifes = platform::PlayerPrefs::GetInt(GameEnums::Keys, 0);
    // admanager and AdManager are two separate classes that differ only in case: this one is asked
    // whether a rewarded video is available, the other is told which page is showing.
    const admanager* bridge = admanager::instance.get();
    // Asked again on each call, so the buttons rearrange themselves if a video becomes available
    // while the popup is open.
    const bool video = bridge && bridge->RewardedAvailable();
    SetShown(videoButton.get(), video);
    // Beside the video button the keys button takes the left half; alone, the middle.
    if (keysButton)
        if (auto* rt = keysButton->GetComponent<engine::RectTransform>()) {
            const engine::Vector2 at = rt->anchoredPosition();
            rt->setAnchoredPosition({video ? -kReviveButtonOffset : 0.f, at.y});
        }
    // Guards the steps that must not repeat every frame: without it, each call would start another
    // countdown and announce the page again.
    if (OneShot) {
        OneShot = false;
        InvokeRepeating("RotateAmount", 1.f, 1.f);
        // The page before a level fail: the controller may take an interstitial turn.
        if (AdManager::instance)
            AdManager::instance->RunActions(AdManager::PageType::PreLF, levelFail::levelNum, 0);
    }
}

void Gui_PlayArea::OnButton(const std::string& name) {
    if (name == "savemeFunBtn") {
        // Checked against the hierarchy, so a press counts only while the popup is really visible,
        // not merely switched on under a hidden parent.
        if (LifesPop && LifesPop->activeInHierarchy()) Invoke("SaveMeWithKeys", kKeysReviveDelay);
    } else if (name == "wachVideoKeys") {
        if (!LifesPop || !LifesPop->activeInHierarchy()) return;
        if (admanager* bridge = admanager::Instance()) {
            // The video can outlast this display, so the callback holds a Ref and tests it before
            // use instead of capturing a bare this.
            engine::Ref<Gui_PlayArea> self = this;
            bridge->ShowRewardedVideAdGeneric([self] {
                if (self) self->CompleteMethod();
            });
        }
    } else if (name == "closeStartPop") {
        if (!gamePause) return;
        gamePause = false;
        SetShown(StartKeysPop.get(), false);
    } else if (name == "rewardKey") {
        if (!gamePause || !StartKeysPop || !StartKeysPop->activeInHierarchy()) return;
        watchForStartKeys();
    }
}

void Gui_PlayArea::RotateAmount() {
    --aaa;
    // The run fails one tick after 0 is shown: starting from 3, the ticks show 2, 1 and 0, and the
    // fourth calls failRun.
    if (aaa < 0) {
        failRun();
        return;
    }
    PlayEffect(aaa == 0 ? powerUpSound : TimerSound);
    SetText(keysTimeTxt.get(), std::to_string(aaa));
}

void Gui_PlayArea::SaveMeWithKeys() {
    SetShown(LifesPop.get(), false);
    if (leaving_) return;  // the countdown ran out first
    totalLifes = platform::PlayerPrefs::GetInt(GameEnums::Keys, 0);
    // Too few keys costs nothing. The popup hidden above returns with the next Update as long as
    // the runner is still stopped.
    if (totalLifes < SaveTimes) {
        promo::ToastOverlay::Show("Required " + std::to_string(SaveTimes) + " keys");
        return;
    }
    platform::PlayerPrefs::SetInt(GameEnums::Keys, totalLifes - SaveTimes);
    totalLifes -= SaveTimes;
    // The first revive costs 1 key and later ones 2: a balance of 5 goes to 4, then 2, then 0.
    // SaveTimes is static and Awake does not touch it, so the price carries over into the next
    // run.
    SaveTimes = std::min(SaveTimes + 1, 2);
    ++keysRevives;
    aaa = kReviveCountFrom;
    SetText(keysTimeTxt.get(), std::to_string(kReviveCountFrom));
    if (PlyerMStright* runner = PlyerMStright::playerStraight.get()) runner->Restart2();
}

void Gui_PlayArea::failRun() {
    CancelInvoke("RotateAmount");
    if (leaving_) return;  // one request is enough; the load happens at the end of the frame
    leaving_ = true;
    // Must happen before the scene goes, because Coins and the revive counts are members of this
    // display and the result page needs them afterwards.
    bankRun();
    PlyerMStright::gototry = true;
    engine::SceneManager::LoadScene("TryAgain");
}

void Gui_PlayArea::bankRun() {
    const PlyerMStright* runner = PlyerMStright::playerStraight.get();
    // A missing runner counts as stopped. The values are matched to endedRun's fields by position,
    // so their order must follow its declaration.
    levelFail::endedRun = {runner == nullptr || runner->StopRun, Coins,
                           SmoothFollowCs::distanceTraveled, keysRevives, saveMeLimit};
}

void Gui_PlayArea::ResumeWithFullHealth() {
    aaa = kReviveCountFrom;
    if (PlyerMStright* runner = PlyerMStright::playerStraight.get()) runner->Restart2();
    SetShown(LifesPop.get(), false);
}

void Gui_PlayArea::CompleteMethod() {
    // A video that ends after the run was already given up neither counts nor revives.
    if (leaving_) return;
    // Only this path counts toward the video limit; a direct call of ResumeWithFullHealth leaves
    // the count alone.
    ++saveMeLimit;
    CancelInvoke("RotateAmount");
    ResumeWithFullHealth();
}

void Gui_PlayArea::MakeFail() {
    failRun();
}

void Gui_PlayArea::M_makeFail() {
    CancelInvoke("RotateAmount");
    // failRun cancels the countdown itself, so this ends exactly as MakeFail does.
    failRun();
}

void Gui_PlayArea::Start() {
    offerStartKeys();
}

void Gui_PlayArea::offerStartKeys() {
    AdManager* ads = AdManager::instance.get();
    if (!ads || ads->StartKeysOffered || !StartKeysPop || !MenuPage::isSinglePlayer) return;
    if (HelpController::mee && HelpController::isHelpOn) return;
    // The offer is for players without a single key; one stored key is enough to skip it.
    if (platform::PlayerPrefs::GetInt(GameEnums::Keys, 0) > 0) return;
    const admanager* bridge = admanager::instance.get();
    if (!bridge || !bridge->RewardedAvailable()) return;
    // The mark lives in the controller, not in this display, and is set only after every check has
    // passed. A run that fails one, say because no video is ready, leaves the offer open for a
    // later run.
    ads->StartKeysOffered = true;
    OpenStartKeysPop();
}

void Gui_PlayArea::OpenStartKeysPop() {
    if (!StartKeysPop) return;
    // Each opening allows one new video request; watchForStartKeys sets the flag again.
    keyVideoAsked_ = false;
    // Only the flag changes here: it hides the pause button and lets OnButton accept the popup's
    // two buttons, while the time scale stays as it is.
    gamePause = true;
    SetShown(StartKeysPop.get(), true);
}

// Through the controller, as the double-coins kind: the callback hears the video's end once,
// played out or not, pays only a finished one and closes the popup either way.
void Gui_PlayArea::watchForStartKeys() {
    AdManager* ads = AdManager::instance.get();
    // One video per popup: a press while it plays, or in the second before the popup closes,
    // asks for nothing.
    if (!ads || keyVideoAsked_) return;
    keyVideoAsked_ = true;
    // The order matters: the reward kind and the callback are handed over before
    // PlayRewardedVideo, so the callback is in place when the video ends.
    ads->ShowRewardVideo(0, AdManager::RewardType::DoubleCoins);
    engine::Ref<Gui_PlayArea> self = this;
    // Copied into the callback so that the keys are paid even if this display is gone by then;
    // only closing the popup needs self.
    const int reward = StartKeysReward;
    ads->ShowRewardVideoWithCallback([self, reward](bool rewarded) {
        if (rewarded && reward > 0) {
            // Read at payout rather than when the video was requested, so a balance that changed
            // in between is not overwritten.
            const int keys = platform::PlayerPrefs::GetInt(GameEnums::Keys, 0);
            platform::PlayerPrefs::SetInt(GameEnums::Keys, progress::SaturatingAdd(keys, reward));
            promo::ToastOverlay::Show(std::to_string(reward) + (reward == 1 ? " key" : " keys") +
                                      " added");
        }
        if (self) self->closeKeyPop();
    });
    ads->PlayRewardedVideo();
}

void Gui_PlayArea::closeKeyPop() {
    Invoke("closeKeyPopNow", 1.f);
}

void Gui_PlayArea::closeKeyPopNow() {
    // Clearing the flag brings the pause button back and makes later presses on the popup's
    // buttons do nothing.
    gamePause = false;
    SetShown(StartKeysPop.get(), false);
}
