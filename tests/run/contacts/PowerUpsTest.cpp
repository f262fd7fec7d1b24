// The runner's power-ups and hazards: booster flight and its end, the shield, the death checks
// (obstacles, slide obstacles, "Box005"), water, the water slide's repeating segment, restore
// points and the track's own triggers (spring, pit floor, ramp, finish).
#include <functional>

#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "tests/run/contacts/ContactsSupport.h"

namespace {

using contacts_test::GameObject;
using contacts_test::Vector3;

class PowerUpsTest : public contacts_test::ContactsFixture {
  protected:
    void SetUp() override { SetUpStage(); }

    float BodyLocalY() const { return runner->myplayer->transform().localPosition().y; }
    GameObject* Flight() const { return builder->track1.themes[18].get(); }
};

TEST_F(PowerUpsTest, BoosterFliesTwelveSecondsAtDoubleSpeedAndGravityComesBackThroughTheRamp) {
    runner->PlayerVelocity = 80.f;  // top speed: the flight runs at 160
    builder->TrackChanger();        // a segment to be replaced by the flight segment
    GameObject* placed = builder->lastTheme.get();
    GameObject* anchor = scenes::run::Empty("PowerUpPlace", placed);
    GameObject* booster = Ahead("Booster", "Booster", 20.f);
    booster->transform().SetParent(&anchor->transform(), true);
    const float standY = RunnerY();
    while (!PlyerMStright::boosterEnabled && RunnerZ() < 200.f) Frames(1);
    ASSERT_TRUE(PlyerMStright::boosterEnabled);
    const float boosterZ = booster->transform().position().z;

    EXPECT_EQ(runner->PlayerVelocity, 160.f);
    EXPECT_EQ(engine::Physics::gravity(), Vector3(0, 0, 0));
    EXPECT_TRUE(runner->anim->GetBool("Fly"));
    EXPECT_NEAR(RunnerY(), standY + 40.f, 0.5f);
    EXPECT_TRUE(hud->boosterIcon->activeSelf());
    EXPECT_TRUE(runner->boosterRocket->activeSelf());
    EXPECT_EQ(booster->transform().parent(), nullptr);  // left its anchor, 200 back
    EXPECT_LT(boosterZ, RunnerZ() - 150.f);
    EXPECT_TRUE(builder->isSpecialTheme);
    EXPECT_EQ(LoopTrackCs::randomTheme, 18);
    EXPECT_FALSE(placed->activeSelf());
    EXPECT_TRUE(Flight()->activeSelf());

    // Flight coins rise to meet the runner; a row of them ahead is taken once each at 160.
    Seconds(0.6f);
    EXPECT_NEAR(builder->SafeThemeCoins[0]->transform().localPosition().y, 50.f, 0.01f);
    Seconds(1.5f);
    EXPECT_NEAR(BodyLocalY(), 5.8f, 0.01f);  // 5.5 above its place on foot
    const int coins0 = hud->Coins;
    for (int i = 0; i < 5; ++i) Ahead("Coin", "Coin", 40.f + 12.f * i);
    // A booster during a booster is ignored entirely: not moved, nothing re-armed.
    GameObject* second = Ahead("Booster", "Booster", 120.f);
    const Vector3 secondAt = second->transform().position();
    Seconds(1.f);
    EXPECT_EQ(hud->Coins - coins0, 5);
    EXPECT_EQ(second->transform().position(), secondAt);
    EXPECT_EQ(runner->PlayerVelocity, 160.f);
    EXPECT_NEAR(hud->boosterBar->transform().localScale().x, 1.f - 3.1f / 12.f, 0.03f);

    // 12 s after the pickup (3.1 s so far, counted from the contact frame).
    Seconds(8.85f);
    EXPECT_TRUE(PlyerMStright::boosterEnabled);
    Seconds(0.1f);
    ASSERT_FALSE(PlyerMStright::boosterEnabled);
    EXPECT_EQ(runner->PlayerVelocity, 80.f);
    EXPECT_FALSE(runner->anim->GetBool("Fly"));
    EXPECT_FALSE(hud->boosterIcon->activeSelf());
    EXPECT_FALSE(runner->boosterRocket->activeSelf());
    EXPECT_FALSE(builder->isSpecialTheme);
    EXPECT_TRUE(builder->SafeThemeRoads[0]->enabled());
    EXPECT_TRUE(builder->SafeThemeRoads[1]->enabled());
    const float g = engine::Physics::gravity().y;
    EXPECT_LT(g, 0.f);  // the ramp has begun ...
    EXPECT_GT(g, -5.f);
    Seconds(0.6f);
    EXPECT_NEAR(builder->SafeThemeCoins[0]->transform().localPosition().y, 5.f, 0.01f);
    EXPECT_NEAR(BodyLocalY(), 0.3f, 0.01f);
    Seconds(1.5f);
    EXPECT_NEAR(engine::Physics::gravity().y, -80.f, 1e-3f);  // ... and ends at -80 from 0
    Seconds(0.5f);                         // a 40-unit drop lands hard: it bounces once
    EXPECT_NEAR(RunnerY(), standY, 0.1f);  // back on the road
    EXPECT_TRUE(runner->isGround);
}

TEST_F(PowerUpsTest, BoosterEndWithoutABoosterKeepsTheSpeed) {
    runner->BoosterEnd();  // what every restore does
    EXPECT_EQ(runner->PlayerVelocity, 45.f);
    EXPECT_FALSE(PlyerMStright::boosterEnabled);
}

TEST_F(PowerUpsTest, ShieldLastsFiveSecondsAndIsRefusedDuringABooster) {
    runner->shieldEnableFun();
    EXPECT_TRUE(PlyerMStright::shieldEnabled);
    EXPECT_TRUE(hud->shieldIcon->activeSelf());
    EXPECT_TRUE(builder->ShieldEffect->activeSelf());
    Seconds(2.5f);
    EXPECT_NEAR(hud->boosterBar->transform().localScale().x, 0.5f, 0.02f);
    Seconds(2.4f);
    EXPECT_TRUE(PlyerMStright::shieldEnabled);
    Seconds(0.2f);
    EXPECT_FALSE(PlyerMStright::shieldEnabled);
    EXPECT_FALSE(hud->shieldIcon->activeSelf());
    EXPECT_FALSE(builder->ShieldEffect->activeSelf());

    PlyerMStright::boosterEnabled = true;
    runner->shieldEnableFun();
    EXPECT_FALSE(PlyerMStright::shieldEnabled);
    EXPECT_FALSE(hud->shieldIcon->activeSelf());
    PlyerMStright::boosterEnabled = false;
}

// Which hazards kill in which state. Every case starts from a fresh, settled runner.
TEST_F(PowerUpsTest, DeathChecks) {
    struct Case {
        const char* what;
        std::function<void(PlyerMStright&)> before;  // runs, then 0.3 s pass (unless said)
        std::function<void()> hit;
        bool dies;
    };
    auto obstacle = [this] { Touch("Barrier", "Obstacle"); };
    auto slideObstacle = [this] { Touch("Bar", "SlideObstacle"); };
    auto box005 = [this] {
        GameObject* box = Thing("Box005", "Untagged", nullptr, {300, 0, 0});
        engine::Collision c;
        c.gameObject = box;
        c.collider = box->GetComponent<engine::BoxCollider>();
        runner->OnCollisionEnter(c);
    };
    auto nothing = [](PlyerMStright&) {};
    auto jump = [](PlyerMStright& r) { r.Jump(); };
    auto roll = [](PlyerMStright& r) { r.Roll(); };
    auto booster = [](PlyerMStright&) { PlyerMStright::boosterEnabled = true; };
    auto shield = [](PlyerMStright& r) { r.shieldEnableFun(); };
    const std::vector<Case> cases{
        {"obstacle on foot", nothing, obstacle, true},
        {"obstacle 0.3 s into a jump", jump, obstacle, false},
        {"obstacle while rolling", roll, obstacle, true},
        {"obstacle in a booster", booster, obstacle, false},
        {"obstacle under a shield", shield, obstacle, false},
        {"slide obstacle on foot", nothing, slideObstacle, true},
        {"slide obstacle while rolling", roll, slideObstacle, false},
        {"slide obstacle mid-jump", jump, slideObstacle, true},
        {"slide obstacle under a shield", shield, slideObstacle, false},
        {"Box005 on foot", nothing, box005, true},
        {"Box005 under a shield", shield, box005, true},
        {"Box005 in a booster", booster, box005, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.before(*runner);
        Seconds(0.3f);
        c.hit();
        EXPECT_EQ(Dead(), c.dies);
        // The next case gets a new runner and a HUD without a revive countdown.
        PlyerMStright::boosterEnabled = PlyerMStright::shieldEnabled = false;
        hud->CancelInvoke("RotateAmount");
        Gui_PlayArea::OneShot = true;
        Gui_PlayArea::aaa = 5;
        engine::Destroy(&runner->gameObject());
        Frames(1);
        runner = Runner();
        Frames(90);
    }
}

TEST_F(PowerUpsTest, ObstacleIsSurvivedOnlyWhileTheJumpFlagLasts) {
    runner->Jump();
    Seconds(0.55f);
    Touch("Barrier", "Obstacle");
    EXPECT_FALSE(Dead());  // "Jump" still set: within 0.6 s of the jump
    Seconds(0.1f);
    EXPECT_FALSE(runner->anim->GetBool("Jump"));
    Touch("Barrier", "Obstacle");
    EXPECT_TRUE(Dead());
    EXPECT_EQ(Gui_PlayArea::aaa, 5);
    EXPECT_TRUE(Gui_PlayArea::OneShot);
}

// A dead runner slides back (the death push, frictionless feet) through what it passed.
TEST_F(PowerUpsTest, ADeadRunnerLiesWhereItFellAndMeetsNothing) {
    Ahead("Barrier", "Obstacle", -30.f, 0.f, {9, 3, 1});
    GameObject* segment = GameObject::Create("Segment");
    GameObject* group = scenes::run::Empty("Triggers", segment);
    GameObject* changer = Ahead("nextChanger", "Untagged", -60.f, 0.f, {34, 7, 2});
    changer->transform().SetParent(&group->transform(), true);
    Ahead("Coin", "Coin", -45.f);
    runner->playerRestore = {0, 3.5f, 500};
    const float fellAt = RunnerZ();
    runner->Fall();
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        Seconds(1.f);
        shown.push_back(Gui_PlayArea::aaa);
    }
    // The death's push-back is a short knock-back; then the body lies still.
    EXPECT_LT(fellAt - RunnerZ(), 3.f);
    EXPECT_GE(fellAt - RunnerZ(), 0.f);
    const float lying = RunnerZ();
    Seconds(2.f);
    EXPECT_NEAR(RunnerZ(), lying, 0.05f);
    EXPECT_EQ(shown, (std::vector<int>{5, 4, 3, 2, 1}));  // one countdown, one step a second
    EXPECT_FALSE(builder->bool1);                         // the track did not move
    EXPECT_NEAR(runner->playerRestore.z, 500.f, 1e-3f);
    EXPECT_EQ(hud->Coins, 0);
}

TEST_F(PowerUpsTest, Box005OnTheRoadStopsTheRunner) {
    // A solid block on the ground layer meets the runner's feet.
    GameObject* box = scenes::run::Empty("Box005", nullptr, {0, 1.f, RunnerZ() + 30.f});
    box->layer = run::kGroundLayer;
    scenes::run::AddBox(box, false, {0, 0, 0}, {33, 2, 2});
    Seconds(1.f);
    EXPECT_TRUE(Dead());
    EXPECT_LT(RunnerZ(), box->transform().position().z);
}

TEST_F(PowerUpsTest, SwimSlowsFloatsAndRollsButNotWhenAlreadyRolling) {
    runner->playerTube = GameObject::Create("Tube");
    runner->playerTube->SetActive(false);
    runner->Roll();
    GameObject* water = Touch("Swim", "Untagged");
    EXPECT_EQ(runner->PlayerVelocity, 45.f);
    EXPECT_FALSE(runner->playerTube->activeSelf());
    EXPECT_NEAR(water->transform().position().z, 1000.f, 1e-3f);
    Seconds(1.f);  // the roll is over

    Touch(water);
    EXPECT_EQ(runner->PlayerVelocity, 40.f);
    EXPECT_TRUE(runner->playerTube->activeSelf());
    EXPECT_NEAR(water->transform().position().z, 800.f, 1e-3f);
    EXPECT_TRUE(runner->anim->GetBool("Roll"));
    Seconds(2.05f);
    EXPECT_NEAR(BodyLocalY(), 2.8f, 0.01f);  // 2.5 above its place on foot
    EXPECT_NEAR(runner->transform().position().z - RunnerZ(), 0.f, 1e-3f);
}

TEST_F(PowerUpsTest, SwimTriggerRepeatsSegmentFifteenUntilABoosterEnds) {
    builder->TrackChanger();
    builder->TrackChanger();  // first theme of list 0 placed: segment 0 twice
    GameObject* trigger = Touch("SwimTrigger", "Untagged");
    EXPECT_NEAR(trigger->transform().position().z, 800.f, 1e-3f);
    std::vector<int> placed;
    for (int i = 0; i < 6; ++i) {
        builder->TrackChanger();
        placed.push_back(LoopTrackCs::randomTheme);
    }
    EXPECT_EQ(placed, std::vector<int>(6, 15));
    EXPECT_EQ(builder->lastTheme, builder->track2.themes[15]);

    Touch("Booster", "Booster");
    builder->TrackChanger();
    EXPECT_EQ(LoopTrackCs::randomTheme, 18);
    runner->BoosterEnd();
    // Odd cycle count: the second piece, stepped back from the special index.
    ASSERT_EQ(LoopTrackCs::ComingTimes % 2, 0);
    builder->TrackChanger();  // finishes the cycle begun in the flight
    builder->TrackChanger();
    EXPECT_EQ(LoopTrackCs::randomTheme, 14);
    builder->TrackChanger();
    builder->TrackChanger();
    EXPECT_NE(LoopTrackCs::randomTheme, 15);
}

TEST_F(PowerUpsTest, ChangeoverTriggerMovesTheTrackRearmsAndRestoresInTheMiddleLane) {
    GameObject* segment = GameObject::Create("Segment");
    GameObject* group = scenes::run::Empty("Triggers", segment);
    GameObject* changer = scenes::run::TriggerBox("nextChanger", "Untagged", group,
                                                  {0, 3.5f, RunnerZ() + 30.f}, {34, 7, 2});
    runner->restoreIndex = 0;
    while (changer->activeSelf() && RunnerZ() < 200.f) Frames(1);
    EXPECT_FALSE(changer->activeSelf());
    EXPECT_TRUE(builder->bool1);  // the first half of a placement cycle ran
    EXPECT_TRUE(builder->track1.themes[0]->activeSelf());
    EXPECT_EQ(runner->TrackDead.get(), segment);
    EXPECT_EQ(runner->restoreIndex, 1);  // world x 0
    EXPECT_NEAR(runner->playerRestore.z, changer->transform().position().z + 20.f, 1e-3f);
    Seconds(1.9f);
    EXPECT_FALSE(changer->activeSelf());
    Seconds(0.2f);
    EXPECT_TRUE(changer->activeSelf());
}

TEST_F(PowerUpsTest, StartPointRestoresAtItselfUnderItsParent) {
    GameObject* area = GameObject::Create("StartArea");
    GameObject* point = Thing("StartPoint", "startPoint", area, {11, 3.5f, 700});
    Touch(point);
    EXPECT_EQ(runner->TrackDead.get(), area);
    EXPECT_EQ(runner->playerRestore, Vector3(11, 3.5f, 700));
    EXPECT_EQ(runner->restoreIndex, 2);
    point->transform().setPosition({1, 3.5f, 900});  // exactly +1: the lane stays
    Touch(point);
    EXPECT_EQ(runner->restoreIndex, 2);
    EXPECT_NEAR(runner->playerRestore.z, 900.f, 1e-3f);
}

TEST_F(PowerUpsTest, SpringLaunchesFromTheGroundOnly) {
    const float y0 = RunnerY();
    Touch("SpringObject", "Untagged");
    EXPECT_TRUE(runner->Isjumpimg);
    float top = y0;
    for (int i = 0; i < 30; ++i) {
        Frames(1);
        top = std::max(top, RunnerY());
        if (i == 10) {
            Touch("SpringObject", "Untagged");  // in the air, in the launch window: nothing
        }
    }
    EXPECT_GT(top - y0, 5.f);
    Seconds(0.2f);
    EXPECT_FALSE(runner->Isjumpimg);  // cleared 0.6 s after the launch
    Seconds(1.f);
    EXPECT_NEAR(RunnerY(), y0, 0.1f);
    runner->Jump();  // during a jump the spring gives nothing more
    Frames(3);
    const float vy = runner->MyRigidBody->velocity().y;
    Touch("SpringObject", "Untagged");
    Frames(1);
    EXPECT_LT(runner->MyRigidBody->velocity().y, vy);
}

TEST_F(PowerUpsTest, PitFloorRampAndFinish) {
    Touch("Ramp", "Ramp");
    EXPECT_FALSE(camera->runOnGround);
    EXPECT_EQ(runner->playerY, runner->myplayer->transform().position().y);

    Touch("MyFloor", "Untagged");
    Touch("MyFloor", "Untagged");  // one fall at a time
    EXPECT_FALSE(Dead());
    Seconds(0.15f);
    EXPECT_TRUE(Dead());

    // The race finish: only while the race is being run.
    engine::Destroy(&runner->gameObject());
    Frames(1);
    runner = Runner();
    Frames(5);
    PelkMultiManager::MyGameState = PelkMultiManager::GameState::Finished;
    Touch("Finish", "TheEnd");
    EXPECT_FALSE(runner->StopRun);
    PelkMultiManager::MyGameState = PelkMultiManager::GameState::Playing;
    Touch("Finish", "TheEnd");
    EXPECT_TRUE(runner->StopRun);
    EXPECT_TRUE(runner->anim->GetBool("Idle"));
    Frames(2);
    EXPECT_EQ(runner->gameObject().GetComponent<engine::Rigidbody>(), nullptr);
}

}  // namespace

namespace {

// Each pick-up's timer ends its own power-up only: a timer left from an earlier one (or from
// before a revive) must not cut the next one short.
TEST_F(PowerUpsTest, ASecondPowerUpRunsItsWholeTime) {
    struct Case {
        const char* what;
        std::function<void(PlyerMStright&)> start;
        std::function<void(PlyerMStright&)> end;  // what ended the first one early
        std::function<bool()> on;
        float seconds;
    } const cases[] = {
        {"booster", [this](PlyerMStright&) { Touch(Ahead("B", "Booster", 500.f)); },
         [](PlyerMStright& r) { r.BoosterEnd(); }, [] { return PlyerMStright::boosterEnabled; },
         12.f},
        {"shield", [](PlyerMStright& r) { r.shieldEnableFun(); },
         [](PlyerMStright& r) { r.ShieldEnd(); }, [] { return PlyerMStright::shieldEnabled; }, 5.f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.start(*runner);
        Seconds(c.seconds * 0.5f);
        c.end(*runner);  // a revive ends it early
        Seconds(0.1f);
        c.start(*runner);
        Seconds(c.seconds - 0.2f);  // past the first one's end
        EXPECT_TRUE(c.on());
        Seconds(0.4f);
        EXPECT_FALSE(c.on());
    }
}

TEST_F(PowerUpsTest, ARunStartsFromRestWhateverTheLastOneLeft) {
    Touch(Ahead("B", "Booster", 500.f));
    ASSERT_TRUE(PlyerMStright::boosterEnabled);
    ASSERT_EQ(engine::Physics::gravity().y, 0.f);
    // The run scene goes (a fail during the flight) and the next run's runner starts.
    engine::Destroy(&runner->gameObject());
    Frames(1);
    PlyerMStright* next = Runner(0.f);
    Frames(1);
    EXPECT_FALSE(PlyerMStright::boosterEnabled);
    EXPECT_LT(engine::Physics::gravity().y, 0.f);
    EXPECT_EQ(next->PlayerVelocity, 45.f);
}

}  // namespace
