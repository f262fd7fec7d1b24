// RunHud — the run's HUD as the player's runner sees it.
//
// The HUD (Gui_PlayArea) reads the runner to decide when to offer a revive; the runner in turn
// shows its coins, power-up icons, timer bar and restore countdown on the HUD and plays the HUD's
// sounds. So that only the HUD knows the runner, the runner talks to this interface and never to
// Gui_PlayArea itself:
//
//   RunHud::Live()                 the live HUD, or nullptr when the scene has none
//   RunHud::GamePaused()/Unpause() the game's pause flag (class-level, HUD or not)
//   RunHud::ArmReviveOffer()       a death: the next revive offer counts down afresh from 5
//   RunHud::RefillReviveCount()    the revive countdown back at 5 (a restore)
//
// and, on a live HUD, the virtual operations below. The class-level calls hold with or without a
// HUD in the scene, like the fields they stand for; the HUD's class defines them (in
// run/Gui_PlayArea.cpp), as it owns those fields.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace engine {
class AudioClip;
}

namespace run {

class RunHud : public engine::Behaviour {
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;

    // The HUD's sounds the runner plays.
    enum class Sound { Fruit, PowerUp, PowerUp2, Hit, WaterFail };
    // The power-up icons.
    enum class Icon { Shield, Booster, CoinDoubler };

    // --- Class level (see the top of this file) ---
    static RunHud* Live();
    static bool GamePaused();
    static void Unpause();
    static void ArmReviveOffer();
    static void RefillReviveCount();

    // --- Sounds ---
    // The clip of a HUD sound; may be empty.
    virtual const Clip& SoundClip(Sound sound) const = 0;
    // The running loop falls silent (a move, a death); it comes back with the next run music.
    virtual void SilenceRunningLoop() = 0;
    // The run's background music starts again (after a restore).
    virtual void RestartRunMusic() = 0;

    // --- Read-outs ---
    // Adds to the run's coins and shows the new total.
    virtual void AddRunCoins(int amount) = 0;
    virtual void ShowIcon(Icon icon, bool shown) = 0;
    // The timer bar drains from full over `seconds` (a new drain replaces the one under way).
    virtual void DrainTimerBar(float seconds) = 0;
    // The distance read-out (the camera counts the distance).
    virtual void ShowDistance(int distance) = 0;

    // --- Revive and restore ---
    // Stops the revive offer's countdown.
    virtual void CancelReviveCountdown() = 0;
    // The restore countdown's text: OpenRestoreCountdown shows it (closing the keys popup),
    // ShowRestoreStep sets its text, CloseRestoreCountdown hides it.
    virtual void OpenRestoreCountdown() = 0;
    virtual void ShowRestoreStep(const char* text) = 0;
    virtual void CloseRestoreCountdown() = 0;
};

}  // namespace run
