// A long run keeps the world near the origin: the runner is brought back whenever it is far
// ahead, and the distance count runs on across every shift without a jump.
#include <cmath>
#include <limits>
#include <vector>

#include "bots/Autoplay.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "run/WorldRecentre.h"
#include "run/camera/SmoothFollowCs.h"
#include "run/runner/PlyerMStright.h"
#include "scenes/run/RunScenes.h"
#include "tests/run/RunTestSupport.h"

namespace {

using run::WorldRecentre;

TEST(RunWorldRecentre, ShiftsComeInWholeStepsOnlyFarFromTheOrigin) {
    struct Case {
        float z;
        float shift;
    };
    const std::vector<Case> cases = {
        {0.f, 0.f},           {4096.f, 0.f},
        {4096.5f, 4096.f},    {6143.f, 4096.f},
        {6144.f, 6144.f},     {-9000.f, 0.f},
        {590000.f, 589824.f}, {std::numeric_limits<float>::quiet_NaN(), 0.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.z);
        const float shift = WorldRecentre::ShiftFor(c.z);
        EXPECT_EQ(shift, c.shift);
        EXPECT_EQ(std::fmod(shift, WorldRecentre::kStep), 0.f);
    }
}

class RunWorldRecentreScene : public runtest::RunFixture {};

// Three minutes of autoplay take the runner past 4096 several times over.
TEST_F(RunWorldRecentreScene, TheRunnerStaysNearTheOriginAndTheDistanceRunsOnAcrossShifts) {
    // A returning player: the tutorial is done, and keys pay the bot's revives.
    PrefsX::SetBool(GameEnums::canShowHelp, false);
    platform::PlayerPrefs::SetInt(GameEnums::Keys, 40);
    scenes::run::RegisterRunScenes(eng_.scenes());
    eng_.LoadSceneNow(scenes::run::kSingleRunScene);
    auto bot = bots::InstallAutoplay(eng_);
    int shifts = 0;
    int lastDistance = 0;
    float farthest = 0;
    double lastOrigin = 0;
    for (int frame = 0; frame < 3 * 60 * 60; ++frame) {
        Frames(1);
        const PlyerMStright* r = PlyerMStright::playerStraight.get();
        ASSERT_NE(r, nullptr);
        farthest = std::max(farthest, r->transform().position().z);
        shifts += eng_.worldOrigin().z != lastOrigin;
        lastOrigin = eng_.worldOrigin().z;
        // A shift moves the world, not the count: at most one frame's run (160 units/s at the
        // top) between two frames, and never backwards by more than a revive's step back.
        const int distance = SmoothFollowCs::distanceTraveled;
        EXPECT_LE(distance - lastDistance, 1) << "frame " << frame;
        EXPECT_GE(distance - lastDistance, -60) << "frame " << frame;
        lastDistance = distance;
    }
    EXPECT_GE(shifts, 2);
    EXPECT_LT(farthest, WorldRecentre::kRecentreAt + 10.f);
    const PlyerMStright* r = PlyerMStright::playerStraight.get();
    const double trueZ = eng_.worldOrigin().z + r->transform().position().z;
    EXPECT_GT(trueZ, 2 * WorldRecentre::kRecentreAt);
    EXPECT_EQ(SmoothFollowCs::distanceTraveled, static_cast<int>(std::nearbyint(trueZ * 0.25)));
}

}  // namespace
