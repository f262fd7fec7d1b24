// HelpController — the first-run tutorial's controller and its class-level flags.
//
// While `isHelpOn` is set the player's runner accepts only the swipe whose hint is shown (see
// HelpTriggerScript) and the left swipe ends the tutorial for good (stored "canShowHelp" =
// false). The `canShow...` flags say which hints may still appear; all start true. `mee` is the
// live controller; its hint images are hidden as the tutorial ends.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class HelpController : public engine::Behaviour {
  public:
    static inline engine::Ref<HelpController> mee;
    static inline bool isHelpOn = false;
    static inline bool canShowRoll = true;
    static inline bool canShowJump = true;
    static inline bool canShowRight = true;
    static inline bool canShowLeft = true;
    static void ResetClassState() {
        mee.reset();
        isHelpOn = false;
        canShowRoll = true;
        canShowJump = true;
        canShowRight = true;
        canShowLeft = true;
    }
    LR_CLASS_STATE(HelpController);

    engine::Ref<engine::GameObject> jumpHelp, rollHelp, rightHelp, leftHelp;  // hint images
    float val = 0;  // animated coordinate of the shown hint

    void Awake() override;
    void OnDestroy() override;
};
