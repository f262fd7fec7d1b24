// The player's runner on a flat road: swipes, moves and their refusals, gravity, death, restore and
// the revive countdown.
#include <deque>
#include <functional>
#include <vector>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "run/runner/RunnerRules.h"
#include "scenes/run/SegmentLayout.h"
#include "scenes/run/TrackFeatures.h"
#include "tests/run/RunTestSupport.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// Feeds pointer input or calls the runner's moves directly, runs frames, then reads back lane,
// pose flags, velocity and class-level state. The fixture's input hook takes one step from the
// script queue per call, so touches queued with Play reach the runner frame by frame. Flat-road
// tests start from Settled; tests with obstacles or triggers build them between Road and Runner
// instead, so that they stand there before the first running frame. The RunnerRules tests use no
// fixture and pin the plain rule functions on exact numbers, which the fixture tests then meet
// again through a live runner.
class PlayerRunnerTest : public runtest::RunFixture {
  protected:
    PlayerRunnerTest() {
        eng_.SetInputHook([this](engine::InputState& in) {
            if (script.empty()) return;
            // Moved out before the pop, because pop_front destroys the stored function.
            auto step = std::move(script.front());
            script.pop_front();
            // Calling an empty std::function throws, so an empty entry only uses up its turn.
            if (step) step(in);
        });
    }

    // A runner on a road, settled on the ground for a second (the gravity ramp has finished).
    PlyerMStright* Settled() {
        Road();
        runner = Runner();
        // Ninety frames outlast the 71 that the gravity ramp takes, so later checks can count on a
        // steady -80.81.
        Frames(90);
        return runner;
    }

    engine::Rigidbody& Body() { return *runner->MyRigidBody; }
    // The lane offset sits on myplayer: a restore to x 0 in lane 2 leaves this at 11.
    float BodyX() const { return runner->myplayer->transform().position().x; }

    // One frame per entry: the entry feeds that frame's input (an empty entry feeds nothing).
    void Play(std::vector<std::function<void(engine::InputState&)>> frames) {
        for (auto& f : frames) script.push_back(std::move(f));
        // Moving the elements out does not change the vector's size, so the count still holds. The
        // extra frame gives the runner a turn after the last entry has been fed.
        Frames(static_cast<int>(frames.size()) + 1);
    }
    // The point is captured by value in these three helpers, because the step runs in a later
    // frame, long after the call has returned.
    static std::function<void(engine::InputState&)> Down(Vector2 p) {
        return [p](engine::InputState& in) { in.PointerDown(p); };
    }
    static std::function<void(engine::InputState&)> Move(Vector2 p) {
        return [p](engine::InputState& in) { in.PointerMove(p); };
    }
    static std::function<void(engine::InputState&)> Up(Vector2 p) {
        return [p](engine::InputState& in) { in.PointerUp(p); };
    }

    std::deque<std::function<void(engine::InputState&)>> script;
    PlyerMStright* runner = nullptr;
    const Vector2 centre{640, 360};
};

TEST(RunnerRules, SwipeThresholdsAndDirections) {
    using run::runner::Swipe;
    const float d = run::runner::MinimumDragFor(1280);
    EXPECT_EQ(d, 42.f);  // 1280 / 30 in whole pixels
    struct Case {
        Vector2 drag;
        std::optional<Swipe> swipe;
    };
    // The drag must exceed the threshold on one axis: {30, 30} is 42.4 long, yet neither axis
    // passes 42, so it is no swipe. Past the threshold the larger axis picks the direction, and
    // positive y is up.
    const std::vector<Case> cases{
        {{42, 0}, std::nullopt},  {{43, 0}, Swipe::Right},   {{-43, 0}, Swipe::Left},
        {{0, 42}, std::nullopt},  {{0, 43}, Swipe::Jump},    {{0, -43}, Swipe::Roll},
        {{60, 60}, Swipe::Jump},  {{-60, -60}, Swipe::Roll},  // a tie is vertical
        {{60, 59}, Swipe::Right}, {{30, 30}, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(run::runner::ClassifySwipe(c.drag, d), c.swipe) << c.drag.x << ", " << c.drag.y;
}

TEST(RunnerRules, GravityRampStopsAtMinusEightyPointEightyOneAfterSeventyOneFrames) {
    float g = -9.81f;
    int frames = 0;
    // The ramp signals its end by returning its argument unchanged, which is what stops this loop.
    // From -9.81 to -80.81 is 71 units, so one unit is taken per step.
    for (float next = run::runner::StepGravityRamp(g); next != g;
         next = run::runner::StepGravityRamp(g)) {
        g = next;
        ++frames;
    }
    EXPECT_EQ(frames, 71);
    EXPECT_NEAR(g, -80.81f, 1e-4f);
}

TEST(RunnerRules, RestoreLanes) {
    // Past 1 on either side the x decides the lane and the previous index is ignored: the calls
    // pass a different previous lane to show it.
    EXPECT_EQ(run::runner::RestoreIndexFromX(0.f, 2), 1);
    EXPECT_EQ(run::runner::RestoreIndexFromX(11.f, 0), 2);
    EXPECT_EQ(run::runner::RestoreIndexFromX(-11.f, 1), 0);
    EXPECT_EQ(run::runner::RestoreIndexFromX(1.f, 0), 0);  // exactly +-1 keeps the previous lane
    EXPECT_EQ(run::runner::RestoreIndexFromX(-1.f, 2), 2);
    EXPECT_EQ(run::runner::RestoreLaneX(2), 11.f);
    EXPECT_EQ(run::runner::RestoreLaneX(0), -11.f);
    EXPECT_EQ(run::runner::RestoreLaneX(1), 0.f);
}

TEST_F(PlayerRunnerTest, RunsForwardOnTheGroundWithTheGravityRamped) {
    Settled();
    EXPECT_TRUE(runner->isGround);
    EXPECT_EQ(PelkMultiManager::MyGameState, PelkMultiManager::GameState::Playing);
    EXPECT_NEAR(engine::Physics::gravity().y, -80.81f, 1e-3f);
    const float z0 = runner->transform().position().z;
    Seconds(1.f);
    // 45 units a second is the speed that the timings in the later tests are worked out from.
    EXPECT_NEAR(runner->transform().position().z - z0, 45.f, 2.f);
    EXPECT_NEAR(runner->transform().position().y, scenes::run::kStandHeight, 0.05f);
    EXPECT_NEAR(BodyX(), 0.f, 1e-3f);
}

TEST_F(PlayerRunnerTest, GravityRampTakesSeventyOneRunningFrames) {
    Road();
    runner = Runner();
    // Set after the runner is made and before its first frame, so that the count starts from a
    // known value whatever gravity was before.
    engine::Physics::setGravity({0, -9.81f, 0});
    Frames(1);  // starts the runner; its first running frame steps the ramp once
    float g = engine::Physics::gravity().y;
    int frames = 1;
    // The limit of -80 falls between the last two steps: 70 steps give -79.81, which keeps the
    // loop going, and the 71st gives -80.81. The cap of 200 makes a stalled ramp fail instead of
    // hanging.
    while (g > -80.f && frames < 200) {
        Frames(1);
        g = engine::Physics::gravity().y;
        ++frames;
    }
    EXPECT_EQ(frames, 71);
    EXPECT_NEAR(g, -80.81f, 1e-3f);
    // Ten more frames show that the ramp holds its end value and does not run on.
    Frames(10);
    EXPECT_NEAR(engine::Physics::gravity().y, -80.81f, 1e-3f);
}

TEST_F(PlayerRunnerTest, SwipesMoveBetweenLanesAndEaseTheBody) {
    Settled();
    eng_.input().QueueSwipe(engine::SwipeDirection::Right, {1280, 720});
    Frames(3);
    EXPECT_EQ(runner->currentIndex, 2);
    EXPECT_EQ(PlyerMStright::inuputNumber, 2);
    // The first byte of the packet is the move's character code, '2' for right and '1' for left,
    // the same codes that ApplyMoveMessage accepts.
    EXPECT_EQ(runner->mPosPacket[0], '2');
    Seconds(1.5f);
    EXPECT_NEAR(BodyX(), 11.f, 0.01f);
    // Getting from lane 2 to lane 0 takes two separate swipes, because one touch yields one move.
    eng_.input().QueueSwipe(engine::SwipeDirection::Left, {1280, 720});
    Frames(3);
    eng_.input().QueueSwipe(engine::SwipeDirection::Left, {1280, 720});
    Frames(3);
    EXPECT_EQ(runner->currentIndex, 0);
    EXPECT_EQ(runner->mPosPacket[0], '1');
    Seconds(1.5f);
    EXPECT_NEAR(BodyX(), -11.f, 0.01f);
}

TEST_F(PlayerRunnerTest, ExactlyMinimumDragIsNoSwipeOnePixelMoreIs) {
    Settled();
    ASSERT_EQ(runner->minimumDrag, 42.f);
    // The touch ends with an Up, so the next Play starts a new drag from the centre and cannot add
    // to this one.
    Play({Down(centre), Move(centre + Vector2{42, 0}), Up(centre + Vector2{42, 0})});
    EXPECT_EQ(runner->currentIndex, 1);
    Play({Down(centre), Move(centre + Vector2{43, 0}), Up(centre + Vector2{43, 0})});
    EXPECT_EQ(runner->currentIndex, 2);
}

TEST_F(PlayerRunnerTest, OneMovePerTouch) {
    Settled();
    // The last point lies 200 straight above the one before it, so code that began a new drag
    // after the first move would read it as a jump.
    Play({Down(centre), Move(centre + Vector2{-100, 0}), Move(centre + Vector2{-300, 0}),
          Move(centre + Vector2{-300, 200})});
    EXPECT_EQ(runner->currentIndex, 0);  // one left, nothing more while the finger stays down
    EXPECT_FALSE(runner->Isjumpimg);
    Play({Up(centre + Vector2{-300, 200}), Down(centre), Move(centre + Vector2{100, 0}),
          Up(centre + Vector2{100, 0})});
    EXPECT_EQ(runner->currentIndex, 1);
}

TEST_F(PlayerRunnerTest, MoveCodeTwoReachesRightTurn) {
    Settled();
    // The codes are characters, not the numbers 1, 2 and 5. An unknown code is refused with false
    // and leaves the lane alone.
    const std::uint8_t two[] = {'2'}, one[] = {'1'}, five[] = {'5'};
    EXPECT_TRUE(runner->ApplyMoveMessage(two));
    EXPECT_EQ(runner->currentIndex, 2);
    EXPECT_TRUE(runner->anim->GetBool("RightTurn"));
    EXPECT_TRUE(runner->ApplyMoveMessage(one));
    EXPECT_EQ(runner->currentIndex, 1);
    EXPECT_FALSE(runner->ApplyMoveMessage(five));
    EXPECT_EQ(runner->currentIndex, 1);
}

TEST_F(PlayerRunnerTest, RightTurnInTheRightLaneStillTurnsAndHops) {
    Settled();
    // The index is set by hand and the body has not moved, which is enough because the turn works
    // from currentIndex. It stays at 2 at the edge, while pose and hop still happen.
    runner->currentIndex = 2;
    runner->RightTurn();
    EXPECT_EQ(runner->currentIndex, 2);
    EXPECT_TRUE(runner->anim->GetBool("RightTurn"));
    // One 0.02 s frame gives the force a single physics step. Gravity takes 1.6 of the 13.3 in
    // that step, leaving about 11.7, hence the limit of 10.
    eng_.RunFrame(0.02f);
    EXPECT_GT(Body().velocity().y, 10.f);  // the hop: 20000 x 0.02 / 30 = 13.3
    Seconds(0.3f);
    EXPECT_FALSE(runner->anim->GetBool("RightTurn"));
}

TEST_F(PlayerRunnerTest, JumpRisesAboutThreeAndAHalfAndEndsInTheFlagWindow) {
    Settled();
    const float y0 = runner->transform().position().y;
    runner->Jump();
    EXPECT_TRUE(runner->Isjumpimg);
    EXPECT_TRUE(runner->anim->GetBool("Jump"));
    float top = y0;
    int airborneFrames = 0;
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        const float y = runner->transform().position().y;
        top = std::max(top, y);
        if (y > y0 + 0.05f) ++airborneFrames;
    }
    // The force acts through one 0.02 s step against gravity: 24 - 80.81 x 0.02 = 22.4 units/s
    // on leaving, 0.22 risen during the step, then 22.4^2 / (2 x 80.81) = 3.1 more.
    EXPECT_NEAR(top - y0, 3.32f, 0.1f);  // clears a 2.2-high obstacle
    // 22.4 / 80.81 = 0.28 s up and the square root of 2 x 3.32 / 80.81 = 0.29 s down make 0.57 s.
    EXPECT_NEAR(airborneFrames * runtest::kFrame, 0.57f, 0.05f);
    EXPECT_FALSE(runner->Isjumpimg);
    EXPECT_FALSE(runner->anim->GetBool("Jump"));
}

TEST_F(PlayerRunnerTest, JumpIsRefusedInTheAirDuringAJumpABoosterAndOnAWaterSlide) {
    Settled();
    struct Case {
        const char* what;
        std::function<void()> set, undo;
    };
    const std::vector<Case> cases{
        {"in the air", [&] { runner->isGround = false; }, [&] { runner->isGround = true; }},
        {"during a jump", [&] { runner->Isjumpimg = true; }, [&] { runner->Isjumpimg = false; }},
        {"during a booster", [] { PlyerMStright::boosterEnabled = true; },
         [] { PlyerMStright::boosterEnabled = false; }},
        {"on a water slide", [] { PlyerMStright::IsInWaterSlide = true; },
         [] { PlyerMStright::IsInWaterSlide = false; }},
    };
    for (const Case& c : cases) {
        // Jump is called straight after the flag is set, with no frame between, so the runner's
        // own update cannot rewrite it first.
        c.set();
        runner->Jump();
        EXPECT_FALSE(runner->anim->GetBool("Jump")) << c.what;
        eng_.RunFrame(0.02f);
        // An accepted jump would leave at about 22.4, so anything under 1 means that no force was
        // applied.
        EXPECT_LT(Body().velocity().y, 1.f) << c.what;
        // Two of the flags are class-level, so without the undo they would still refuse the jump
        // in the next case and hide its own reason.
        c.undo();
        Frames(30);
    }
}

TEST_F(PlayerRunnerTest, RollOnTheGroundSetsTheFlagInTheAirItSlamsDown) {
    Settled();
    runner->Roll();
    EXPECT_TRUE(runner->anim->GetBool("Roll"));
    // The two checks bracket the roll's length: still on at 0.7 s, over by 0.9 s.
    Seconds(0.7f);
    EXPECT_TRUE(runner->anim->GetBool("Roll"));
    Seconds(0.2f);
    EXPECT_FALSE(runner->anim->GetBool("Roll"));

    Vector3 p = runner->transform().position();
    // From 30 up, the slam's first step (about 21.6 x 0.02 = 0.4) cannot reach the road, and the
    // zeroed vertical speed makes the reading below the whole change.
    runner->transform().setPosition({p.x, 30.f, p.z});
    Body().setVelocity({0, 0, runner->PlayerVelocity});
    runner->isGround = false;
    runner->Roll();
    EXPECT_FALSE(runner->anim->GetBool("Roll"));
    eng_.RunFrame(0.02f);
    // 30000 x 0.02 / 30 = 20 down, plus one step of gravity.
    EXPECT_NEAR(Body().velocity().y, -20.f - 80.81f * 0.02f, 0.5f);
}

TEST_F(PlayerRunnerTest, MissionPopupFreezesTheRunnersOwnHandlingWhileTouching) {
    Settled();
    missionsScript::missionPopShowing = true;
    // No Up follows, so the finger stays down through the frames below. The sideways speed of 5
    // then survives only because the popup stops the handling that would cancel it.
    Play({Down(centre)});
    Body().setVelocity({5, 0, runner->PlayerVelocity});
    Frames(3);  // the finger stays down
    EXPECT_NEAR(Body().velocity().x, 5.f, 0.5f);
    missionsScript::missionPopShowing = false;
    Frames(1);
    EXPECT_NEAR(Body().velocity().x, 0.f, 1e-3f);  // sideways speed cancelled again
}

TEST_F(PlayerRunnerTest, TutorialAcceptsOnlyTheShownHint) {
    Settled();
    HelpController::isHelpOn = true;
    HelpTriggerScript::showJumpHelp = true;
    // Time stands still while a hint waits, yet frames still run and input is still read. The
    // accepted swipe is what sets the scale back to 1; the wrong one must leave it at 0.
    engine::Time::SetTimeScale(0.f);
    eng_.input().QueueSwipe(engine::SwipeDirection::Left, {1280, 720});
    Frames(3);
    EXPECT_EQ(runner->currentIndex, 1);
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    eng_.input().QueueSwipe(engine::SwipeDirection::Up, {1280, 720});
    Frames(3);
    EXPECT_TRUE(runner->anim->GetBool("Jump"));
    EXPECT_EQ(engine::Time::timeScale(), 1.f);
    EXPECT_FALSE(HelpController::canShowJump);
    EXPECT_FALSE(HelpTriggerScript::showJumpHelp);

    // Lets the jump finish, so that the left swipe is judged on the ground.
    Frames(60);
    HelpTriggerScript::showLeftHelp = true;
    eng_.input().QueueSwipe(engine::SwipeDirection::Left, {1280, 720});
    Frames(3);
    EXPECT_EQ(runner->currentIndex, 0);
    EXPECT_FALSE(HelpController::isHelpOn);
    // HasKey proves that the false read below was stored and is not just the answer for a missing
    // key.
    EXPECT_TRUE(platform::PlayerPrefs::HasKey(GameEnums::canShowHelp));
    EXPECT_FALSE(PrefsX::GetBool(GameEnums::canShowHelp));
}

TEST_F(PlayerRunnerTest, HittingAnObstacleKillsUnlessJumping) {
    Road();
    scenes::run::ThemeBook book;
    scenes::run::BuildJumpHazard(book.theme(1), nullptr, {0, 0, 40}, 9.f);
    Hud();
    runner = Runner();
    // One second at 45 a second would carry the runner past 40, so ending short of it shows that
    // the hit stopped the run.
    Seconds(1.f);
    ASSERT_TRUE(runner->StopRun);  // ran into the middle lane's obstacle
    EXPECT_TRUE(runner->anim->GetBool("Dead"));
    EXPECT_LT(runner->transform().position().z, 40.f);
    EXPECT_TRUE(Gui_PlayArea::gui->LifesPop->activeSelf());  // the revive offer
}

TEST_F(PlayerRunnerTest, AJumpAtTheRightMomentClearsAnObstacle) {
    Road();
    scenes::run::ThemeBook book;
    scenes::run::BuildJumpHazard(book.theme(1), nullptr, {0, 0, 120}, 9.f);
    runner = Runner();
    Frames(60);
    // The top of the jump comes 0.28 s after take-off, in which the runner covers 45 x 0.28 =
    // 12.6. The condition therefore lets go when the body's z reaches 120 - 0.6 - 12.6 - 1.05 =
    // 105.75.
    while (runner->myplayer->transform().position().z + 1.05f < 120.f - 0.6f - 45.f * 0.28f)
        Frames(1);
    runner->Jump();
    Seconds(1.f);
    EXPECT_FALSE(runner->StopRun);
    EXPECT_GT(runner->transform().position().z, 130.f);
}

TEST_F(PlayerRunnerTest, RestoreIntoLaneTwoStandsTheBodyAtElevenAndCountsDown) {
    Settled();
    Gui_PlayArea* hud = Hud();
    Frames(1);
    runner->Fall();
    Frames(5);
    runner->restoreIndex = 2;
    // The x of 0 disagrees with lane 2 on purpose: the restore must take the sideways place from
    // restoreIndex, and z from this point.
    runner->playerRestore = {0, scenes::run::kStandHeight, 200};
    runner->Restart2();
    EXPECT_NEAR(BodyX(), 11.f, 1e-4f);
    EXPECT_EQ(runner->currentIndex, 2);
    EXPECT_NEAR(runner->transform().position().z, 200.f, 1e-3f);
    EXPECT_TRUE(runner->StopRun);
    EXPECT_TRUE(runner->justRestarted);
    EXPECT_TRUE(runner->anim->GetBool("Idle"));
    EXPECT_FALSE(runner->anim->GetBool("Dead"));

    struct Mark {
        float at;
        const char* text;
    };
    float t = 0;
    // The times are counted from Restart2, and the loop advances only by the difference to the
    // previous mark. "GO" is read at 4.6 s and gone by 4.8 s, so with its 1.2 s it must start
    // between 3.4 and 3.6 s.
    for (const Mark& m : {Mark{0.25f, "Wait"}, Mark{0.75f, "3"}, Mark{1.75f, "2"}, Mark{2.75f, "1"},
                          Mark{3.75f, "GO"}, Mark{4.6f, "GO"}}) {
        Seconds(m.at - t);
        t = m.at;
        EXPECT_EQ(TextOf(hud->waitText), m.text) << "at " << m.at << " s";
        EXPECT_TRUE(hud->waitText->activeSelf()) << "at " << m.at << " s";
        EXPECT_TRUE(runner->StopRun) << "at " << m.at << " s";
    }
    Seconds(0.2f);  // 4.8 s: past "GO"'s 1.2 s
    EXPECT_FALSE(runner->StopRun);
    EXPECT_FALSE(runner->justRestarted);
    EXPECT_FALSE(hud->waitText->activeSelf());
    // The release brings a shield with it, and the 5.1 s below must outlast it.
    EXPECT_TRUE(PlyerMStright::shieldEnabled);
    EXPECT_TRUE(hud->shieldIcon->activeSelf());
    Seconds(5.1f);
    EXPECT_FALSE(PlyerMStright::shieldEnabled);
}

TEST_F(PlayerRunnerTest, ChangeoverTriggerSetsARestorePointTwentyAhead) {
    Road();
    engine::GameObject* segment = engine::GameObject::Create("Segment");
    engine::GameObject* group = scenes::run::Empty("Triggers", segment);
    scenes::run::TriggerBox("nextChanger", "Untagged", group, {0, 3.5f, 80}, {34, 7, 2});
    runner = Runner();
    // Starts at a lane other than the expected one, so the 1 checked below must have been written
    // by the trigger.
    runner->restoreIndex = 0;
    Seconds(2.5f);
    // The trigger hangs under a group under the segment, and it is the segment, two levels up,
    // that must be recorded.
    EXPECT_EQ(runner->TrackDead.get(), segment);
    EXPECT_EQ(runner->restoreIndex, 1);
    EXPECT_NEAR(runner->playerRestore.z, 100.f, 1e-3f);
    EXPECT_NEAR(runner->playerRestore.y, 3.5f, 1e-3f);
}

TEST_F(PlayerRunnerTest, StoredVelocityPausesAndResumes) {
    Settled();
    const float speed0 = runner->anim->speed;
    runner->storeVelocityAndStop();
    EXPECT_EQ(runner->PlayerVelocity, 0.f);
    EXPECT_FLOAT_EQ(runner->anim->speed, 0.1f);
    EXPECT_EQ(PlyerMStright::storedVelocity, 45.f);
    // GetStoredVelocity does more than read: it also puts the animation speed back. The caller has
    // to assign the returned speed itself.
    runner->PlayerVelocity = runner->GetStoredVelocity();
    EXPECT_EQ(runner->PlayerVelocity, 45.f);
    EXPECT_FLOAT_EQ(runner->anim->speed, speed0);
}

}  // namespace

namespace {

// Shares the runner fixture but forms a suite of its own, for a slide entered and left through
// trigger boxes on the road.
class WaterSlideTest : public PlayerRunnerTest {};

TEST_F(WaterSlideTest, SlideRollsSteersByTiltAndEndsOnItsExit) {
    Road();
    scenes::run::TriggerBox("SlidingPathNew", "Untagged", nullptr, {0, 3.5f, 60}, {34, 7, 6});
    scenes::run::TriggerBox("SlidingPathEnd", "Untagged", nullptr, {0, 3.5f, 200}, {34, 7, 2});
    runner = Runner();
    eng_.input().SetTilt({0.05f, 0, -1});
    Seconds(1.6f);  // z about 72: on the slide
    ASSERT_TRUE(PlyerMStright::IsInWaterSlide);
    EXPECT_TRUE(runner->isTiltMode);
    // With moveIt off the body is not eased to its lane, so tilt alone moves it sideways and the
    // sum below comes out exact.
    EXPECT_FALSE(runner->moveIt);
    EXPECT_TRUE(runner->anim->GetBool("Roll"));
    const float x0 = BodyX();
    Frames(30);
    EXPECT_NEAR(BodyX() - x0, 30 * 0.05f, 0.01f);  // tilt adds to x every frame
    runner->Jump();
    EXPECT_FALSE(runner->anim->GetBool("Jump"));  // no jumping on a slide
    runner->LeftTurn();
    EXPECT_EQ(runner->currentIndex, 0);
    EXPECT_FALSE(runner->anim->GetBool("LeftTurn"));  // the lane changes, the pose does not

    // The tilt is levelled before the exit. From about 72, three seconds at 45 add 135, which
    // passes the exit at 200.
    eng_.input().SetTilt({0, 0, -1});
    Seconds(3.f);  // past the exit at 200
    EXPECT_FALSE(PlyerMStright::IsInWaterSlide);
    EXPECT_FALSE(runner->isTiltMode);
    EXPECT_TRUE(runner->moveIt);
    EXPECT_FALSE(runner->anim->GetBool("Roll"));
    Seconds(1.f);
    // The turn made on the slide only changed currentIndex; the body catches up with lane 0 once
    // easing is back on.
    EXPECT_NEAR(BodyX(), -11.f, 0.1f);  // eased back to its lane
}

TEST_F(PlayerRunnerTest, InARaceAFallRestoresAtOnce) {
    // Must be set before the runner starts, because a race runner begins held by StopRun and waits
    // for its release.
    MenuPage::isSinglePlayer = false;
    Road();
    runner = Runner();
    Frames(2);
    runner->StopRun = false;  // released, as the race start would
    runner->playerRestore = {0, 3.5f, 10};
    runner->restoreIndex = 2;
    Frames(30);
    // No frame runs between the fall and the checks, so the restore has to happen inside this
    // call, without countdown or death pose.
    runner->Fall();
    EXPECT_FALSE(runner->StopRun);
    EXPECT_FALSE(runner->justRestarted);
    EXPECT_FALSE(runner->anim->GetBool("Dead"));
    EXPECT_EQ(runner->currentIndex, 2);
    EXPECT_NEAR(runner->transform().position().z, 10.f, 1e-3f);
    // Class-level, so it is put back by hand. The checks above are EXPECTs, which do not leave the
    // test early, so a failure still reaches this line.
    MenuPage::isSinglePlayer = true;
}

}  // namespace
