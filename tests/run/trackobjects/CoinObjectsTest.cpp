// Coins on the track: the spinning, magnet-tugged coin; the coin that returns to its place; the
// coin row that moves itself out of the water.
#include <gtest/gtest.h>

#include "run/camera/SmoothFollowCs.h"
#include "run/trackobjects/CoinCheck.h"
#include "run/trackobjects/RoatatCoinSet.h"
#include "run/trackobjects/cointRotation.h"
#include "tests/run/trackobjects/TrackObjectsSupport.h"

namespace trackobjects_test {
namespace {

class RoatatCoinSetTest : public TrackObjectFixture {
  protected:
    // A coin `ahead` units in front of the stand-in's body, inside a segment that sits off the
    // origin (so local and world positions differ).
    void Build(float ahead) {
        stand_ = RunnerStandIn({0, 0, 0});
        segment_ = GameObject::Create("Segment");
        segment_->transform().setPosition({0, 0, 500});
        coinObj_ = GameObject::Create("Coin");
        coinObj_->transform().SetParent(&segment_->transform(), false);
        coinObj_->transform().setPosition({0, 0, ahead});
        home_ = coinObj_->transform().localPosition();
        coin_ = coinObj_->AddComponent<RoatatCoinSet>();
    }
    float Displacement() const {
        return engine::Distance(coinObj_->transform().localPosition(), home_);
    }

    StandIn stand_;
    GameObject* segment_ = nullptr;
    GameObject* coinObj_ = nullptr;
    RoatatCoinSet* coin_ = nullptr;
    Vector3 home_{0, 0, 0};
};

TEST_F(RoatatCoinSetTest, SpinBeginsAfterItsDelayAt500DegreesPerSecond) {
    Build(400.f);
    coin_->_delay = 0.5f;
    Seconds(0.45f);
    EXPECT_FALSE(coin_->_rot);
    EXPECT_LT(AngleBetween(coinObj_->transform().localRotation(), engine::kIdentity), 1e-3f);

    Seconds(0.1f);
    ASSERT_TRUE(coin_->_rot);
    const engine::Quaternion before = coinObj_->transform().localRotation();
    Frames(6);  // 0.1 s
    const engine::Quaternion turn = glm::inverse(before) * coinObj_->transform().localRotation();
    EXPECT_NEAR(AngleBetween(before, coinObj_->transform().localRotation()), 50.f, 0.5f);
    EXPECT_NEAR(std::fabs(glm::normalize(glm::axis(turn)).y), 1.f, 1e-4f);  // about the vertical
}

TEST_F(RoatatCoinSetTest, MagnetTugsForATenthOfASecondThenReturnsAndRestsForOneSecond) {
    Build(25.f);
    auto* cam = GameObject::Create("Camera")->AddComponent<SmoothFollowCs>();
    cam->setEnabled(false);
    cam->magnetIcon = GameObject::Create("MagnetIcon");
    SmoothFollowCs::mee = cam;
    stand_.body->transform().setPosition({1, 2, 3});
    PlyerMStright::magnetEnabled = true;

    // Record, frame by frame, whether the coin stood away from its place and how far.
    std::vector<int> tuggedFrames;
    float farthest = 0.f;
    for (int f = 0; f < 150; ++f) {
        Frames(1);
        const float d = Displacement();
        if (d > 1e-4f) tuggedFrames.push_back(f);
        if (f < 60) farthest = std::max(farthest, d);
    }
    EXPECT_EQ(cam->magnetIcon->transform().position(), (Vector3{1, 8, 3}));

    ASSERT_FALSE(tuggedFrames.empty());
    EXPECT_EQ(tuggedFrames.front(), 0);  // the pull starts in the frame the coin comes in range
    // First tug: consecutive frames for 0.1 s, then back at its place exactly.
    std::size_t firstEnd = 0;
    while (firstEnd + 1 < tuggedFrames.size() &&
           tuggedFrames[firstEnd + 1] == tuggedFrames[firstEnd] + 1)
        ++firstEnd;
    EXPECT_NEAR(tuggedFrames[firstEnd] + 1, 6, 1);
    EXPECT_GT(farthest, 15.f);
    EXPECT_LE(farthest, 200.f * (0.1f + 1.f / 60.f) + 1e-3f);
    // The next tug only 1.1 s after the first began.
    ASSERT_GT(tuggedFrames.size(), firstEnd + 1);
    EXPECT_GE(tuggedFrames[firstEnd + 1], 66);
    EXPECT_LE(tuggedFrames[firstEnd + 1], 69);
}

// Whether one frame moves the coin, and where to, by distance and magnet state.
TEST_F(RoatatCoinSetTest, PullOnlyWithinRangeWhileTheMagnetLastsAndNeverPastTheBody) {
    struct Case {
        float ahead;
        bool magnet;
        float expectedGap;  // distance to the body after one frame
    } const cases[] = {
        {35.f, true, 35.f},                 // out of range
        {25.f, false, 25.f},                // magnet off
        {25.f, true, 25.f - 200.f / 60.f},  // pulled by one frame's step
        {2.f, true, 0.f},                   // would overshoot: lands on the body
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "ahead " << c.ahead << " magnet " << c.magnet);
        Build(c.ahead);
        PlyerMStright::magnetEnabled = c.magnet;
        Frames(1);
        EXPECT_NEAR(
            engine::Distance(coinObj_->transform().position(), stand_.body->transform().position()),
            c.expectedGap, 1e-3f);
        engine::Destroy(segment_);
        engine::Destroy(stand_.root);
        engine::Destroy(&stand_.builder->gameObject());
        Frames(1);
    }
}

TEST_F(RoatatCoinSetTest, ACoinDeactivatedMidTugGoesHomeAndCanBeTuggedAgain) {
    Build(20.f);
    PlyerMStright::magnetEnabled = true;
    Frames(2);
    ASSERT_GT(Displacement(), 1.f);
    coinObj_->SetActive(false);  // collected by the runner
    EXPECT_LT(Displacement(), 1e-4f);
    EXPECT_TRUE(coin_->runOnce);
    EXPECT_FALSE(coin_->LooprunOnce);

    Seconds(0.5f);
    coinObj_->SetActive(true);
    Frames(1);
    EXPECT_GT(Displacement(), 1.f);
}

class CointRotationTest : public TrackObjectFixture {};

TEST_F(CointRotationTest, TouchedByThePlayerTheCoinReturnsToItsPlace) {
    auto* cam = GameObject::Create("Camera")->AddComponent<SmoothFollowCs>();
    cam->setEnabled(false);
    cam->target = GameObject::Create("Followed");
    SmoothFollowCs::mee = cam;
    GameObject* coin = Zone("Coin", {0, 2, 50}, {2, 2, 2});
    auto* back = coin->AddComponent<cointRotation>();
    Steps(1);
    coin->transform().setPosition({0, 2, 30});  // pulled out of its row

    GameObject* stranger = Probe("Stranger", "Untagged", {0, 2, 30}, {2, 2, 2});
    Steps(2);
    EXPECT_EQ(coin->transform().position(), (Vector3{0, 2, 30}));
    engine::Destroy(stranger);

    Probe("Runner", "Player", {0, 2, 30}, {2, 2, 2});
    Steps(2);
    EXPECT_EQ(coin->transform().position(), (Vector3{0, 2, 50}));

    EXPECT_FALSE(back->player);
    StepSeconds(3.f);
    EXPECT_EQ(back->player.get(), cam->target.get());
}

class CoinCheckTest : public TrackObjectFixture {};

// A row over water moves 10 along z per physics step, to x = y = 0, until its probe is out of the
// water; a collision stops it where it is. The probe's solid foot sits on a layer that meets only
// the ground layer, so the water is felt once per step (by the trigger), not twice.
TEST_F(CoinCheckTest, RowLeavesTheWaterInTenUnitStepsUnlessSomethingWasHit) {
    struct Case {
        bool groundUnderRow;
        float finalZ;
    } const cases[] = {{false, 110.f}, {true, 20.f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.groundUnderRow ? "ground under the row" : "open water");
        GameObject* water = Zone("Fluid", {0, 0, 50}, {40, 10, 100});  // z 0 .. 100
        GameObject* ground = nullptr;
        if (c.groundUnderRow) {
            ground = Zone("Ground", {5, 0.5f, 20}, {10, 1, 10}, false);  // y 0 .. 1
            ground->layer = run::kGroundLayer;
        }
        GameObject* row = GameObject::Create("CoinRow");
        row->transform().setPosition({5, 3, 20});
        GameObject* probe = Probe("CoinCheck", "Untagged", {5, 3, 20}, {2, 2, 2}, row);
        GameObject* foot = GameObject::Create("Foot");
        foot->layer = run::kRunnerFeetLayer;
        foot->transform().SetParent(&probe->transform(), false);
        foot->transform().setLocalPosition({0, -2.25f, 0});  // y 0.5 .. 1
        foot->AddComponent<engine::BoxCollider>()->setSize({2, 0.5f, 2});
        auto* check = probe->AddComponent<CoinCheck>();

        Steps(1);  // enters the water: nothing moves yet
        EXPECT_EQ(row->transform().position().z, 20.f);
        if (!c.groundUnderRow) {
            Steps(2);
            EXPECT_EQ(row->transform().position(), (Vector3{0, 0, 40}));
        }
        Steps(20);
        EXPECT_EQ(row->transform().position().z, c.finalZ);
        EXPECT_EQ(check->colsWithGround, c.groundUnderRow);

        for (GameObject* g : {water, ground, row})
            if (g) engine::Destroy(g);
        Steps(1);
    }
}

}  // namespace
}  // namespace trackobjects_test
