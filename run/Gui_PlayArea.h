// Gui_PlayArea — the run's HUD controller: coin and distance read-outs, power-up icons and timer
// bar, the pause button, the revive offer after a death with its keys price, video alternative and
// countdown, and the sounds the run plays.
//
// The player's runner reaches the HUD through run::RunHud (run/RunHud.h), which this class
// implements: coins, icons, the timer bar, the restore countdown and the sounds; the camera writes
// `distanceTxt`. Only the HUD includes the runner.
//
// When the runner dies (halted, not counting down after a restore) in single-player, the HUD shows
// the revive offer `LifesPop` and counts `aaa` down from 5 once a second (RotateAmount): 4, 3, 2,
// 1, 0, and the run fails at the sixth step, 6 s after the death. The offer's buttons:
// "savemeFunBtn" revives for keys 0.5 s later (1 key the first time, 2 for every later revive; too
// few keys shows the toast "Required <n> keys" and the countdown goes on), "wachVideoKeys" plays a
// rewarded video (at most 3 per scene; hidden when adverts are off). After three video revives the
// next death goes straight to the result page.
//
// When the run fails, the HUD copies what the result page needs (the runner stopped, the coins,
// the distance, the revives by kind) into `levelFail::endedRun`, since the run scene dies with the
// load, and loads "TryAgain". A race has no revive offer: when it ends (the first finish) the HUD
// copies the same into `endedRun`, and the ranking board loads "TryAgain" after the standings.
// Leaving the run scene stops the run music.
//
// The start popup `StartKeysPop` offers a free key for a rewarded video. It opens as a
// single-player run starts, once per app run (the controller remembers it), while the player holds
// no key, the tutorial is off and a video is ready; it holds the runner (`gamePause`) until it
// closes. "rewardKey" asks the controller for a rewarded video of the double-coins kind: a video
// played to its end pays `StartKeysReward` keys, once; finished or not, the popup closes a second
// later (closeKeyPop). "closeStartPop" closes it at once.
//
// The pause button is drawn by the immediate-mode GUI at (w / 2.2, h × 0.04), w / 10 square; it is
// absent in a race, while paused, and while the tutorial is on, the runner halted or a mission
// popup showing. It stops time and the run music and shows the pause screen (pauseScreen).
//
// Class-level: `gui` (the live HUD), `gamePause`, `OneShot` (a death waiting for its countdown),
// `aaa` (countdown value), `SaveTimes` (keys price of the next revive), `totalLifes` (keys owned).
#pragma once

#include <memory>
#include <string>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/ui/GUI.h"
#include "run/RunHud.h"

namespace engine {
class AudioSource;
class Camera;
class Texture;
}  // namespace engine

class Gui_PlayArea : public run::RunHud {
  public:
    // The revive offer counts down from this many seconds.
    static constexpr int kReviveCountFrom = 5;

    // --- Class-level state ---
    static inline engine::Ref<Gui_PlayArea> gui;
    static inline bool gamePause = false;
    static inline bool OneShot = true;
    static inline int aaa = kReviveCountFrom;
    static inline int SaveTimes = 1;
    static inline int totalLifes = 0;
    static void ResetClassState() {
        gui.reset();
        gamePause = false;
        OneShot = true;
        aaa = kReviveCountFrom;
        SaveTimes = 1;
        totalLifes = 0;
    }
    LR_CLASS_STATE(Gui_PlayArea);

    static constexpr int kVideoReviveLimit = 3;
    static constexpr float kReviveButtonOffset = 132.f;  // x of the offer's two buttons, pixels

    // --- Read-outs and indicators ---
    int Coins = 0;
    engine::Ref<engine::GameObject> coinsTxt, distanceTxt;
    engine::Ref<engine::GameObject> shieldIcon, boosterIcon, CDoubleIcon, boosterBar;
    engine::Ref<engine::GameObject> LifesPop;      // the revive offer
    engine::Ref<engine::GameObject> Needkeystxt;   // keys needed, on the offer
    engine::Ref<engine::GameObject> keysTimeTxt;   // countdown number on the offer
    engine::Ref<engine::GameObject> videoButton;   // "wachVideoKeys", hidden without adverts
    engine::Ref<engine::GameObject> keysButton;    // "savemeFunBtn": centred when alone
    engine::Ref<engine::GameObject> StartKeysPop;  // popup closed by "closeStartPop"
    int StartKeysReward = 1;                       // keys a finished start-popup video pays
    engine::Ref<engine::GameObject> waitText;      // the restore countdown text
    engine::Ref<engine::GameObject> pauseBg;       // the pause screen, found as "pauseScreen"
    engine::Ref<engine::Camera> UICamera;          // kept for the scene; buttons are canvas ones
    engine::GUIStyle pauseStyle = engine::GUIStyle::None();
    std::shared_ptr<engine::Texture> pauseIcon;  // the pause button's picture
    int saveMeLimit = 0;                         // video revives taken in this scene
    int keysRevives = 0;                         // keys revives taken in this scene

    // --- Sounds ---
    engine::Ref<engine::AudioSource> RuunerSorce;  // the running loop
    Clip RunningSound, GameBgSound, powerUpSound, powerUpSound2, FruitSound, HitSound,
        waterSoundFail, TimerSound, MissionSound;

    // One countdown step of the revive offer.
    void RotateAmount();
    // Revives at once.
    void ResumeWithFullHealth();
    // Completion of the revive video.
    void CompleteMethod();
    // Gives up: the result page. M_makeFail also stops the countdown.
    void MakeFail();
    void M_makeFail();
    // Clears the pause and hides StartKeysPop 1 s later.
    void closeKeyPop();
    // Shows the start popup and holds the run until it closes.
    void OpenStartKeysPop();
    // The keys revive, 0.5 s after "savemeFunBtn".
    void SaveMeWithKeys();
    // The pause button's press.
    void PauseGame();
    // A press on one of the HUD's named buttons.
    void OnButton(const std::string& name);

    // Whether the pause button is drawn this frame, and where (GUI space).
    bool pauseButtonShown() const;
    engine::Rect pauseButtonRect() const;

    // Text helpers for the read-outs (objects carrying a UI text or a text mesh).
    static void SetText(engine::GameObject* obj, const std::string& text);
    static void SetShown(engine::GameObject* obj, bool shown);
    // Plays an effect at 0.6 through the sound service.
    static void PlayEffect(const Clip& clip);

    // --- run::RunHud ---
    const Clip& SoundClip(Sound sound) const override;
    void SilenceRunningLoop() override;
    void RestartRunMusic() override;
    void AddRunCoins(int amount) override;
    void ShowIcon(Icon icon, bool shown) override;
    void DrainTimerBar(float seconds) override;
    void ShowDistance(int distance) override;
    void CancelReviveCountdown() override;
    void OpenRestoreCountdown() override;
    void ShowRestoreStep(const char* text) override;
    void CloseRestoreCountdown() override;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

    const engine::MethodTable& methodTable() const override;

  private:
    void offerRevive();
    void offerStartKeys();
    void watchForStartKeys();
    void failRun();
    // What the result page needs of the run that just ended, into levelFail::endedRun.
    void bankRun();
    void closeKeyPopNow();

    bool leaving_ = false;
    bool raceBanked_ = false;
    bool keyVideoAsked_ = false;  // the start popup's video was asked for
};
