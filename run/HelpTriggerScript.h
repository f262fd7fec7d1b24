// HelpTriggerScript — the tutorial's hint flags.
//
// While the tutorial is on, the object carrying this behaviour stops the game at the first
// obstacle of each kind and raises the matching flag; the player's runner then accepts only that
// swipe and clears the flag again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"

class HelpTriggerScript : public engine::Behaviour {
  public:
    static inline bool showLeftHelp = false;
    static inline bool showRightHelp = false;
    static inline bool showRollHelp = false;
    static inline bool showJumpHelp = false;
    static void ResetClassState() {
        showLeftHelp = false;
        showRightHelp = false;
        showRollHelp = false;
        showJumpHelp = false;
    }
    LR_CLASS_STATE(HelpTriggerScript);
};
