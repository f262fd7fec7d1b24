// MenuPage — the main menu page of the scene "Menu".
//
// Besides driving the menu, the page owns the game-mode flag of the next run: `isSinglePlayer` is
// true for a single-player run and false for a race against other runners. The menu's play button,
// the game-mode page's single-player button and the level selection page set it; the race manager
// and the race-with-friends action clear it; character selection, the run HUD, runners and the
// track builder read it. The flag is class-level so it outlives every scene change.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"

class MenuPage : public engine::Behaviour {
  public:
    static inline bool isSinglePlayer = true;
    // Whether the settings panel is shown.
    static inline bool showSettings = false;
    static void ResetClassState() {
        isSinglePlayer = true;
        showSettings = false;
    }
    LR_CLASS_STATE(MenuPage);
};
