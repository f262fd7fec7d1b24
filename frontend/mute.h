// mute — the mute button, and the owner of the game's mute state in memory.
//
// `mute1` is the class-level mute flag. It is loaded from the stored "isMuted" text when a mute
// button, the run's track builder or the loading-bar screen is created, and written back to the
// store only by the mute button; other code (pause, restart, the race podium) assigns it in memory
// only.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"

class mute : public engine::Behaviour {
  public:
    static inline bool mute1 = false;
    static void ResetClassState() { mute1 = false; }
    LR_CLASS_STATE(mute);
};
