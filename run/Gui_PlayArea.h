// Gui_PlayArea — the run's HUD controller: coin and distance read-outs, power-up icons and timer
// bar, the revive offer after a death with its countdown, and the sounds the run plays.
//
// The player's runner reaches the HUD through run::RunHud (run/RunHud.h), which this class
// implements: coins, icons, the timer bar, the restore countdown and the sounds; the camera writes
// `distanceTxt`. Only the HUD includes the runner.
//
// When the runner dies (halted, not counting down after a restore) in single-player, the HUD shows
// the revive offer `LifesPop` and counts `aaa` down from 5 once a second (RotateAmount); below 0
// the run fails and the result page "TryAgain" loads. ResumeWithFullHealth() revives at once (the
// rewarded-video path; the autoplay bot takes it too).
//
// Class-level: `gui` (the live HUD), `gamePause`, `OneShot` (a death waiting for its countdown),
// `aaa` (countdown value), `SaveTimes` (keys price of the next revive), `totalLifes` (keys owned).
#pragma once

#include <memory>
#include <string>

#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "run/RunHud.h"

namespace engine {
class AudioSource;
}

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

    // --- Read-outs and indicators ---
    int Coins = 0;
    engine::Ref<engine::GameObject> coinsTxt, distanceTxt;
    engine::Ref<engine::GameObject> shieldIcon, boosterIcon, CDoubleIcon, boosterBar;
    engine::Ref<engine::GameObject> LifesPop;      // the revive offer
    engine::Ref<engine::GameObject> Needkeystxt;   // keys needed, on the offer
    engine::Ref<engine::GameObject> keysTimeTxt;   // countdown number on the offer
    engine::Ref<engine::GameObject> StartKeysPop;  // popup closed by "closeStartPop"
    engine::Ref<engine::GameObject> waitText;      // the restore countdown text
    int saveMeLimit = 0;                           // video revives taken in this scene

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
    // Gives up: the result page.
    void MakeFail();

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
    void CancelReviveCountdown() override;
    void OpenRestoreCountdown() override;
    void ShowRestoreStep(const char* text) override;
    void CloseRestoreCountdown() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    const engine::MethodTable& methodTable() const override;

  private:
    void offerRevive();
    void failRun();

    bool leaving_ = false;
};
