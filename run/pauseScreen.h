// pauseScreen — the pause screen of the run: restart, home, continue.
//
// Shown by the HUD's pause button (time stopped, `Gui_PlayArea::gamePause` set). While it shows,
// the effect pool is muted; when it hides, the pool follows the player's mute setting again.
// Its buttons, by name:
//   "reset"        time back to normal, the screen hidden, the current scene loaded afresh, and an
//                  interstitial advert
//   "home"         time back to normal and the scene "Menu"
//   "closebutton"  time back to normal, the screen hidden, the run music started again
// After "reset" and "closebutton" the sound follows the player's stored mute setting (the sound is
// never switched on for a player who muted the game).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class pauseScreen : public engine::Behaviour {
  public:
    std::string levelName;  // the scene at start

    void OnButton(const std::string& name);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
};
