// HelpTriggerScript — the tutorial's help probe and its hint flags.
//
// The probe rides ahead of the runner and hands what it meets to HelpController, which decides.
// While the tutorial is on the game stops (time scale 0)
// the first time it meets each kind of hint: a collider tagged "Obstacle" (the jump hint), tagged
// "SlideObstacle" (the roll hint), or an object named "rigthHelp" (right) or "leftHelp" (left). The
// player's runner then accepts only that swipe, clears the flag and restores the game speed.
// Each kind stops the game once. The left swipe ends the tutorial, so the left marker counts only
// once the other three hints were answered: whatever order the segments come in, the tutorial
// shows all four hints and ends on the left one.
#pragma once

#include <functional>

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

    // What the probe met, handed to the tutorial's controller (HelpController sets it).
    std::function<void(engine::Collider&)> onMet;

    void OnTriggerEnter(engine::Collider& other) override;
};
