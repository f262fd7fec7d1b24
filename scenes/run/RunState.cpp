/*
 * Writes fixed start values into static fields spread over the menu, mission, race, runner, track,
 * HUD, tutorial and camera classes. It reads nothing and finds no scene objects, so a static field
 * added to one of these classes carries over between runs until it gets a line here.
 */
#include "scenes/run/RunState.h"

#include "frontend/MenuPage.h"
#include "frontend/characterSelTween.h"
#include "missions/missionsScript.h"
#include "race/PelkMultiManager.h"
#include "run/Gui_PlayArea.h"
#include "run/HelpController.h"
#include "run/HelpTriggerScript.h"
#include "run/LoopTrackCs.h"
#include "run/camera/SmoothFollowCs.h"
#include "run/runner/PlyerMStright.h"

namespace scenes::run {

void ResetRunState() {
    // A race clears this flag, so without this line a single-player run after one would still see
    // race mode.
    MenuPage::isSinglePlayer = true;
    characterSelTween::charSelected.clear();
    missionsScript::missionsEnabled = false;
    missionsScript::missionNumber = 1;
    missionsScript::missionPopShowing = false;
    missionsScript::mee.reset();
    PelkMultiManager::MyGameState = PelkMultiManager::GameState::SettingUp;
    // Leaves the reference empty; a reset made after a scene has set it would drop the new runner
    // too.
    PlyerMStright::playerStraight.reset();
    PlyerMStright::boosterEnabled = false;
    PlyerMStright::shieldEnabled = false;
    PlyerMStright::magnetEnabled = false;
    PlyerMStright::IsInWaterSlide = false;
    PlyerMStright::inuputNumber = 0;
    PlyerMStright::gototry = false;
    LoopTrackCs::looptrackCs.reset();
    LoopTrackCs::playerObj.reset();
    LoopTrackCs::Aj.reset();
    LoopTrackCs::randomTheme = 0;
    LoopTrackCs::ComingTimes = 0;
    Gui_PlayArea::gui.reset();
    Gui_PlayArea::gamePause = false;
    // The start values from here to SaveTimes are not zero or false, so clearing them all alike
    // would change how a run begins.
    Gui_PlayArea::OneShot = true;
    Gui_PlayArea::aaa = 5;
    Gui_PlayArea::SaveTimes = 1;
    HelpController::isHelpOn = false;
    // The canShow flags start true and the show flags below start false, so the two groups must
    // not be merged.
    HelpController::canShowJump = HelpController::canShowRoll = true;
    HelpController::canShowLeft = HelpController::canShowRight = true;
    HelpTriggerScript::showJumpHelp = HelpTriggerScript::showRollHelp = false;
    HelpTriggerScript::showLeftHelp = HelpTriggerScript::showRightHelp = false;
    SmoothFollowCs::distanceTraveled = 0;
}

}  // namespace scenes::run
