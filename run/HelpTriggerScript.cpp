#include "run/HelpTriggerScript.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "run/HelpController.h"

bool HelpTriggerScript::frozenAtHint() {
    return HelpController::isHelpOn && ((showJumpHelp && HelpController::canShowJump) ||
                                        (showRollHelp && HelpController::canShowRoll) ||
                                        (showRightHelp && HelpController::canShowRight) ||
                                        (showLeftHelp && HelpController::canShowLeft));
}

void HelpTriggerScript::freeze(bool& flag) {
    if (frozenAtHint()) return;  // one hint at a time
    flag = true;
    engine::Time::SetTimeScale(0.f);
}

void HelpTriggerScript::OnTriggerEnter(engine::Collider& other) {
    if (!HelpController::isHelpOn || !HelpController::mee) return;
    const std::string& tag = other.gameObject().tag;
    const std::string& name = other.gameObject().name;
    if (tag == "Obstacle" && HelpController::canShowJump && !showJumpHelp) {
        freeze(showJumpHelp);
    } else if (tag == "SlideObstacle" && HelpController::canShowRoll && !showRollHelp) {
        freeze(showRollHelp);
    } else if (name == "rigthHelp" && HelpController::canShowRight && !showRightHelp) {
        freeze(showRightHelp);
    } else if (name == "leftHelp" && HelpController::canShowLeft && !showLeftHelp &&
               !HelpController::canShowJump && !HelpController::canShowRoll &&
               !HelpController::canShowRight) {
        freeze(showLeftHelp);
    }
}
