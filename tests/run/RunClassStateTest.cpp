// The class-level fields of the run classes: each one, moved away from its start value, comes back
// with the one reset of all class state (so none is left out of its class's reset, and every class
// is registered).
#include <gtest/gtest.h>

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "run/Gui_PlayArea.h"
#include "run/HelpController.h"
#include "run/HelpTriggerScript.h"
#include "run/LoopTrackCs.h"
#include "run/camera/CameraFollow.h"
#include "run/camera/RTCameraController.h"
#include "run/camera/SmoothFollowCs.h"
#include "run/loopTrackMenuCs.h"
#include "run/runner/PlyerMStright.h"

namespace {

// Moves class-level fields of the run's runner, HUD, tutorial, track and camera classes off their
// start values, calls the one reset, and checks that the start values are back. Headless supplies
// the configuration for the engine that must exist while the holder object and its components are
// made. A new class-level field needs a line in both halves of the test: an assignment before the
// reset and a check after it.
engine::EngineConfig Headless() {
    engine::EngineConfig c;
    c.headless = true;
    return c;
}

TEST(RunClassState, EveryFieldComesBackWithTheOneReset) {
    engine::Engine eng(Headless());
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);  // the components below only need to exist, not to run

    // The pointers need real components to aim at, since a field left null would pass the check
    // below without being reset.
    PlyerMStright::playerStraight = holder->AddComponent<PlyerMStright>();
    PlyerMStright::boosterEnabled = PlyerMStright::shieldEnabled = true;
    PlyerMStright::magnetEnabled = PlyerMStright::IsInWaterSlide = true;
    PlyerMStright::inuputNumber = 3;
    PlyerMStright::storedVelocity = 80.f;
    PlyerMStright::gototry = true;

    Gui_PlayArea::gui = holder->AddComponent<Gui_PlayArea>();
    Gui_PlayArea::gamePause = true;
    // OneShot starts out true, so false is the value that differs. A value equal to the start
    // value would prove nothing, which is also why aaa gets -1 (it starts at 5) and SaveTimes gets
    // 4 (it starts at 1).
    Gui_PlayArea::OneShot = false;
    Gui_PlayArea::aaa = -1;
    Gui_PlayArea::SaveTimes = 4;
    Gui_PlayArea::totalLifes = 9;

    HelpController::mee = holder->AddComponent<HelpController>();
    HelpController::isHelpOn = true;
    // These four start out true and the show flags below start out false, so the two groups are
    // moved in opposite directions.
    HelpController::canShowRoll = HelpController::canShowJump = false;
    HelpController::canShowRight = HelpController::canShowLeft = false;
    HelpTriggerScript::showLeftHelp = HelpTriggerScript::showRightHelp = true;
    HelpTriggerScript::showRollHelp = HelpTriggerScript::showJumpHelp = true;

    LoopTrackCs::looptrackCs = holder->AddComponent<LoopTrackCs>();
    LoopTrackCs::playerObj = holder;
    LoopTrackCs::Aj = holder;
    LoopTrackCs::randomTheme = 18;
    LoopTrackCs::ComingTimes = 7;
    loopTrackMenuCs::PlayerDistance = 12.5f;

    CameraFollow::instace = holder->AddComponent<CameraFollow>();
    RTCameraController::mee = holder->AddComponent<RTCameraController>();
    SmoothFollowCs::mee = holder->AddComponent<SmoothFollowCs>();
    SmoothFollowCs::distanceTraveled = 300;

    // Nothing but this call lies between the assignments and the checks. A class that is not
    // registered, or a field its reset omits, keeps the value given above and fails by name below.
    engine::ResetAllClassState();

    // The engine and the holder are still in scope here, so a pointer reads as empty because the
    // field was cleared, not because the test let its target go.
    EXPECT_FALSE(PlyerMStright::playerStraight);
    EXPECT_FALSE(PlyerMStright::boosterEnabled);
    EXPECT_FALSE(PlyerMStright::shieldEnabled);
    EXPECT_FALSE(PlyerMStright::magnetEnabled);
    EXPECT_FALSE(PlyerMStright::IsInWaterSlide);
    EXPECT_EQ(PlyerMStright::inuputNumber, 0);
    EXPECT_EQ(PlyerMStright::storedVelocity, 0.f);
    EXPECT_FALSE(PlyerMStright::gototry);

    EXPECT_FALSE(Gui_PlayArea::gui);
    EXPECT_FALSE(Gui_PlayArea::gamePause);
    EXPECT_TRUE(Gui_PlayArea::OneShot);
    EXPECT_EQ(Gui_PlayArea::aaa, 5);
    EXPECT_EQ(Gui_PlayArea::SaveTimes, 1);
    EXPECT_EQ(Gui_PlayArea::totalLifes, 0);

    EXPECT_FALSE(HelpController::mee);
    EXPECT_FALSE(HelpController::isHelpOn);
    // Joined with && because all four must be true again; the show flags use || inside
    // EXPECT_FALSE, so a single one left on is enough to fail.
    EXPECT_TRUE(HelpController::canShowRoll && HelpController::canShowJump);
    EXPECT_TRUE(HelpController::canShowRight && HelpController::canShowLeft);
    EXPECT_FALSE(HelpTriggerScript::showLeftHelp || HelpTriggerScript::showRightHelp);
    EXPECT_FALSE(HelpTriggerScript::showRollHelp || HelpTriggerScript::showJumpHelp);

    EXPECT_FALSE(LoopTrackCs::looptrackCs);
    EXPECT_FALSE(LoopTrackCs::playerObj);
    EXPECT_FALSE(LoopTrackCs::Aj);
    EXPECT_EQ(LoopTrackCs::randomTheme, 0);
    EXPECT_EQ(LoopTrackCs::ComingTimes, 0);
    EXPECT_EQ(loopTrackMenuCs::PlayerDistance, 0.f);

    EXPECT_FALSE(CameraFollow::instace);
    EXPECT_FALSE(RTCameraController::mee);
    EXPECT_FALSE(SmoothFollowCs::mee);
    EXPECT_EQ(SmoothFollowCs::distanceTraveled, 0);
}

}  // namespace
