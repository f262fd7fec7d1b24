// The player's runner in the air: the ground ray must count a jump as off the ground, so that the
// moves made in mid-jump are the air moves (a roll slams down, a lane change adds no hop) and the
// jump's pose lasts until the runner is back down; and a jump still clears a jump obstacle by
// height alone.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "scenes/run/SegmentLayout.h"
#include "scenes/run/Themes.h"
#include "scenes/run/TrackFeatures.h"
#include "tests/run/RunTestSupport.h"

namespace {

class JumpGroundTest : public runtest::RunFixture {
  protected:
    // A runner on a road, settled on the ground for a second (the gravity ramp has finished).
    void Settle() {
        Road();
        runner = Runner();
        Frames(90);
        ASSERT_TRUE(runner->isGround);
        y0 = runner->transform().position().y;
    }
    // Back on the road and still (a hard landing leaves a little bounce for a while).
    void Land() {
        Seconds(0.6f);
        for (int i = 0; i < 120 && std::abs(VerticalSpeed()) > 0.2f; ++i) Frames(1);
        ASSERT_TRUE(runner->isGround);
    }
    float Rise() const { return runner->transform().position().y - y0; }
    float VerticalSpeed() const { return runner->MyRigidBody->velocity().y; }

    // What a stretch of frames of a jump showed.
    struct Flight {
        float top = 0;             // the highest rise
        int airborne = 0;          // frames more than 0.05 up
        int groundedInTheAir = 0;  // ... of those, frames the runner counted as grounded
        int poseUp = 0;            // frames more than 0.5 up without the jump's pose
        bool poseEnded = false;
        float riseWhenPoseEnded = 0;
    };
    void Fly(float seconds, Flight& f) {
        for (int i = 0; i < static_cast<int>(seconds / runtest::kFrame + 0.5f); ++i) {
            Frames(1);
            const float rise = Rise();
            const bool pose = runner->anim->GetBool("Jump");
            f.top = std::max(f.top, rise);
            if (rise > 0.05f) {
                ++f.airborne;
                if (runner->isGround) ++f.groundedInTheAir;
            }
            if (rise > 0.5f && !pose) ++f.poseUp;
            if (!f.poseEnded && !pose) {
                f.poseEnded = true;
                f.riseWhenPoseEnded = rise;
            }
        }
    }
    // A plain jump's figures: 3.3 high, 0.57 s in the air, the pose until back near the road.
    static void ExpectAPlainJump(const Flight& f) {
        EXPECT_NEAR(f.top, 3.32f, 0.1f);
        EXPECT_NEAR(f.airborne * runtest::kFrame, 0.57f, 0.05f);
        EXPECT_EQ(f.poseUp, 0);
        EXPECT_TRUE(f.poseEnded);
        EXPECT_LT(f.riseWhenPoseEnded, 0.3f);
    }

    PlyerMStright* runner = nullptr;
    float y0 = 0;
};

TEST_F(JumpGroundTest, AJumpIsOffTheGroundForNearlyAllItsAirTimeAndPosesUntilItLands) {
    Settle();
    runner->Jump();
    ASSERT_TRUE(runner->anim->GetBool("Jump"));
    Flight f;
    Fly(1.f, f);
    ExpectAPlainJump(f);
    // A frame or two at the take-off and the landing may still reach the road; no more.
    EXPECT_LE(f.groundedInTheAir, f.airborne / 15) << f.groundedInTheAir << " of " << f.airborne;
    EXPECT_TRUE(runner->isGround);
}

// A move made while the runner is well up in a jump: early, at the top and on the way down.
TEST_F(JumpGroundTest, MovesInMidJumpAreAirMoves) {
    Settle();
    for (const float at : {0.12f, 0.28f, 0.42f}) {
        SCOPED_TRACE("at " + std::to_string(at) + " s into the jump");
        // A roll slams the runner down instead of rolling.
        runner->Jump();
        Seconds(at);
        ASSERT_GT(Rise(), 1.f);
        EXPECT_FALSE(runner->isGround);
        const float before = VerticalSpeed();
        runner->Roll();
        EXPECT_FALSE(runner->anim->GetBool("Roll"));
        eng_.RunFrame(0.02f);
        // 30000 x 0.02 / 30 = 20 down, plus one step of gravity.
        EXPECT_NEAR(VerticalSpeed() - before, -20.f - 80.81f * 0.02f, 1.f);
        Land();

        // A lane change moves the lane and adds no hop: the jump is a plain jump.
        runner->Jump();
        Flight f;
        Fly(at, f);
        runner->RightTurn();
        EXPECT_EQ(runner->currentIndex, 2);
        Fly(1.f, f);
        ExpectAPlainJump(f);
        EXPECT_FALSE(runner->anim->GetBool("RightTurn"));
        runner->LeftTurn();  // back to the middle, on foot, for the next case
        Land();
    }
}

// With the jump's pose taken away at once the obstacle would kill on any touch: the runner
// survives only by passing over it.
TEST_F(JumpGroundTest, AJumpClearsAJumpObstacleByHeight) {
    constexpr float kObstacleZ = 120.f;
    Road();
    scenes::run::ThemeBook book;
    scenes::run::BuildJumpHazard(book.theme(1), nullptr, {0, 0, kObstacleZ}, 9.f);
    Hud();
    runner = Runner();
    Frames(60);
    // Take off so that the body is over the obstacle 0.28 s later, at the top of the jump.
    while (runner->myplayer->transform().position().z < kObstacleZ - 45.f * 0.28f) Frames(1);
    runner->Jump();
    runner->anim->SetBool("Jump", false);
    Seconds(1.f);
    EXPECT_FALSE(runner->StopRun);
    EXPECT_GT(runner->transform().position().z, kObstacleZ + 10.f);
    EXPECT_TRUE(runner->isGround);
}

}  // namespace
