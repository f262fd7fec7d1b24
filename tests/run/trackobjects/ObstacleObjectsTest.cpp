// Obstacles on the track: the roaming obstacle, the waypoint obstacle, the door, the leaping fish
// and the kill trigger.
#include <set>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/Physics.h"
#include "frontend/SoundManager.h"
#include "run/Gui_PlayArea.h"
#include "run/Layers.h"
#include "run/trackobjects/DoorObj.h"
#include "run/trackobjects/KillObjTrigger.h"
#include "run/trackobjects/MovingObstacle.h"
#include "run/trackobjects/Obstacle.h"
#include "run/trackobjects/jumpingObject.h"
#include "tests/run/trackobjects/TrackObjectsSupport.h"

namespace trackobjects_test {
namespace {

// ---------------------------------------------------------------------------------------------
// Roaming obstacle

class RoamingObstacleTest : public TrackObjectFixture {
  protected:
    GameObject* Roamer(Vector3 at) {
        GameObject* g = Probe("Roamer", "Obstacle", at, {8, 4, 8});
        obstacle_ = g->AddComponent<Obstacle>();
        return g;
    }
    Obstacle* obstacle_ = nullptr;
};

TEST_F(RoamingObstacleTest, JumpsToARandomLaneFarAheadOnceMoreThan100Behind) {
    StandIn stand = RunnerStandIn({0, 3.5f, 0});
    GameObject* roamer = Roamer({0, 2, -101});
    StepSeconds(0.9f);  // the runner is taken only after 1 s
    EXPECT_EQ(roamer->transform().position().z, -101.f);

    std::set<float> lanes;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE(round);
        Steps(round == 0 ? 10 : 1);
        const Vector3 p = roamer->transform().position();
        const float runnerZ = stand.root->transform().position().z;
        EXPECT_EQ(p.x, obstacle_->coinPos[obstacle_->RandomX]);
        EXPECT_EQ(p.y, 2.f);
        EXPECT_GE(obstacle_->RandomZ, 500);
        EXPECT_LE(obstacle_->RandomZ, 999);
        EXPECT_EQ(p.z, runnerZ - 100.f + static_cast<float>(obstacle_->RandomZ));
        lanes.insert(p.x);
        // Put the runner just under 100 past it: it stays; then just over: it jumps again.
        stand.root->transform().setPosition({0, 3.5f, p.z + 99.f});
        Steps(1);
        EXPECT_EQ(roamer->transform().position(), p);
        stand.root->transform().setPosition({0, 3.5f, p.z + 100.5f});
    }
    EXPECT_EQ(lanes, (std::set<float>{-10.f, 0.f, 10.f}));
}

// Set up as a scene should (a dynamic body, frozen, gravity off), the obstacle jumps over the
// real runner to its new place without touching it on the way.
TEST_F(RoamingObstacleTest, JumpingAheadPastTheRunnerDoesNotTouchIt) {
    Road();
    Hud();
    PlyerMStright* runner = Runner(0.f);
    {
        engine::Engine::BuildScope scope(eng_);
        auto* builder = GameObject::Create("Track")->AddComponent<LoopTrackCs>();
        builder->setEnabled(false);
        builder->Player = &runner->gameObject();
        LoopTrackCs::looptrackCs = builder;
    }
    GameObject* roamer = Roamer({0, 2, -150});

    StepSeconds(1.1f);
    ASSERT_GT(roamer->transform().position().z, runner->transform().position().z + 300.f);
    Steps(5);
    EXPECT_FALSE(runner->StopRun);
}

// Landing on a hazard it keeps sliding forward, one step of its size per physics step, until
// clear; anything else leaves it where it landed.
TEST_F(RoamingObstacleTest, SlidesOffOtherObstaclesUntilClear) {
    struct Case {
        const char* tag;
        std::vector<float> zPerStep;  // after steps 1, 2, ...
    } const cases[] = {
        {"Obstacle", {570, 600, 630, 660, 660, 660}},
        {"Wood", {570, 610, 650, 650}},
        {"Untagged", {570, 570, 570}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tag);
        GameObject* hazard = Zone(c.tag, {0, 2, 600}, {9, 4, 80});  // z 560 .. 640
        GameObject* roamer = Roamer({0, 2, 570});                   // z 566 .. 574
        for (std::size_t i = 0; i < c.zPerStep.size(); ++i) {
            Steps(1);
            EXPECT_EQ(roamer->transform().position().z, c.zPerStep[i]) << "step " << i + 1;
        }
        engine::Destroy(hazard);
        engine::Destroy(roamer);
        Steps(1);
    }
}

// ---------------------------------------------------------------------------------------------
// Waypoint obstacle

class MovingObstacleTest : public TrackObjectFixture {
  protected:
    MovingObstacle* Build(Vector3 start, std::initializer_list<Vector3> points, bool loop,
                          float speed) {
        obj_ = GameObject::Create("Mover");
        obj_->transform().setPosition(start);
        auto* m = obj_->AddComponent<MovingObstacle>();
        for (const Vector3& p : points) {
            GameObject* w = GameObject::Create("Waypoint");
            w->transform().setPosition(p);
            m->waypoints.emplace_back(w);
        }
        m->loop = loop;
        m->speed = speed;
        return m;
    }
    float Z() const { return obj_->transform().position().z; }
    GameObject* obj_ = nullptr;
};

TEST_F(MovingObstacleTest, WithoutLoopItStopsOneStepPastTheLastWaypointTowardTheFirst) {
    MovingObstacle* m = Build({0, 0, 0}, {{0, 0, 10}, {0, 0, 20}}, false, 30.f);
    Frames(1);  // moves from the very first frame
    EXPECT_NEAR(Z(), 0.5f, 1e-4f);
    Seconds(1.5f);
    EXPECT_FALSE(m->enabled());
    EXPECT_EQ(m->targetwaypoint, 0);
    // Reached waypoint 1's radius at z = 19, then took that frame's step (0.5) back toward 0.
    const float stopped = Z();
    EXPECT_NEAR(stopped, 18.5f, 1e-3f);
    Seconds(1.f);
    EXPECT_EQ(Z(), stopped);
}

TEST_F(MovingObstacleTest, WaitsATenthOfASecondBeforeCheckingAndLoopsWhenAsked) {
    // Starting on waypoint 0: the target advances only once the checks begin.
    MovingObstacle* m = Build({0, 0, 0}, {{0, 0, 0}, {0, 0, 6}}, true, 30.f);
    Frames(5);  // 0.083 s
    EXPECT_EQ(Z(), 0.f);
    EXPECT_EQ(m->targetwaypoint, 0);
    Seconds(0.1f);
    EXPECT_EQ(m->targetwaypoint, 1);
    EXPECT_GT(Z(), 0.f);

    // Looping, it keeps shuttling between the two, turning as it comes within 1 of each.
    float lo = 100.f, hi = -100.f;
    for (int f = 0; f < 120; ++f) {
        Frames(1);
        lo = std::min(lo, Z());
        hi = std::max(hi, Z());
    }
    EXPECT_TRUE(m->enabled());
    EXPECT_NEAR(lo, 1.f, 1e-3f);
    EXPECT_NEAR(hi, 5.f, 1e-3f);
}

TEST_F(MovingObstacleTest, NoWaypointsLeavesItStill) {
    Build({1, 2, 3}, {}, false, 30.f);
    Frames(30);
    EXPECT_EQ(obj_->transform().position(), (Vector3{1, 2, 3}));
}

// ---------------------------------------------------------------------------------------------
// Door

class DoorObjTest : public TrackObjectFixture {
  protected:
    void Build(bool autoClose, float closeDelay) {
        door_ = GameObject::Create("Door");
        door_->transform().setPosition({0, 0, 100});
        leaf0_ = Child("Leaf0", {8, 3, 0});
        leaf1_ = Child("Leaf1", {-8, 3, 0});
        for (auto [name, z] : {std::pair{"DOpener", -40.f}, std::pair{"DCloser", 20.f}}) {
            GameObject* t = Child(name, {0, 2, z});
            auto* box = t->AddComponent<engine::BoxCollider>();
            box->setSize({33, 4, 2});
            box->setIsTrigger(true);
            auto* d = t->AddComponent<DoorObj>();
            d->TimeToOpen = 1.f;
            d->AutoClose = autoClose;
            d->CloseDelay = closeDelay;
        }
        runner_ = Probe("Runner", "Player", {0, 2, -100}, {2, 2, 2});
    }
    GameObject* Child(const char* name, Vector3 local) {
        GameObject* g = GameObject::Create(name);
        g->transform().SetParent(&door_->transform(), false);
        g->transform().setLocalPosition(local);
        return g;
    }
    void RunnerAt(float z) { runner_->transform().setPosition({0, 2, z}); }
    // How far each leaf is from its open pose (0 at -90 and +90 about z) and from closed.
    float FromOpen(GameObject* leaf, float z) const {
        return AngleBetween(leaf->transform().localRotation(), engine::Euler(0, 0, z));
    }
    float FromClosed(GameObject* leaf) const {
        return AngleBetween(leaf->transform().localRotation(), engine::kIdentity);
    }
    bool Open() const { return FromOpen(leaf0_, -90) < 0.5f && FromOpen(leaf1_, 90) < 0.5f; }
    bool Closed() const { return FromClosed(leaf0_) < 0.5f && FromClosed(leaf1_) < 0.5f; }

    GameObject *door_ = nullptr, *leaf0_ = nullptr, *leaf1_ = nullptr, *runner_ = nullptr;
};

TEST_F(DoorObjTest, OpenerSwingsTheLeavesApartAndTheCloserShutsThem) {
    Build(false, 2.f);
    Steps(1);
    RunnerAt(60);  // the opener (door z - 40)
    StepSeconds(1.2f);
    EXPECT_TRUE(Open());
    StepSeconds(3.f);
    EXPECT_TRUE(Open());  // no closing without the closer

    RunnerAt(120);  // the closer: shut 0.1 s later, over 0.5 s
    StepSeconds(0.1f);
    EXPECT_TRUE(Open());
    StepSeconds(0.6f);
    EXPECT_TRUE(Closed());
}

TEST_F(DoorObjTest, AutoClosingDoorShutsAfterItsDelayAndIgnoresItsCloser) {
    Build(true, 3.f);
    Steps(1);
    RunnerAt(60);
    StepSeconds(1.2f);
    EXPECT_TRUE(Open());
    RunnerAt(120);  // the closer does nothing on this door
    StepSeconds(1.5f);
    EXPECT_TRUE(Open());
    StepSeconds(0.9f);  // 3 s after the opener, plus the 0.5 s swing
    EXPECT_TRUE(Closed());
}

// ---------------------------------------------------------------------------------------------
// Leaping fish

class JumpingFishTest : public TrackObjectFixture {
  protected:
    jumpingObject* Fish(GameObject* parent, Vector3 local, bool toLeft) {
        fish_ = GameObject::Create("Fish");
        fish_->transform().SetParent(&parent->transform(), false);
        fish_->transform().setLocalPosition(local);
        auto* col = fish_->AddComponent<engine::BoxCollider>();
        col->setIsTrigger(true);
        body_ = fish_->AddComponent<engine::Rigidbody>();
        body_->setMass(1.f);
        body_->setFreezeRotation(true);
        auto* f = fish_->AddComponent<jumpingObject>();
        f->ToLeft = toLeft;
        return f;
    }
    GameObject* fish_ = nullptr;
    engine::Rigidbody* body_ = nullptr;
};

TEST_F(JumpingFishTest, LeapsSidewaysAndUpThenResetsEveryDelay) {
    for (bool toLeft : {false, true}) {
        SCOPED_TRACE(toLeft ? "to the left" : "to the right");
        GameObject* segment = GameObject::Create("Segment");
        segment->transform().setPosition({0, 0, 1000});
        const Vector3 start{-20, -3, 50};
        Fish(segment, start, toLeft);
        Steps(1);
        // Force x step / mass: 1000 * 0.02 = 20 sideways, 2400 * 0.02 = 48 up (less one step of
        // gravity).
        EXPECT_NEAR(body_->velocity().x, toLeft ? -20.f : 20.f, 1e-3f);
        EXPECT_NEAR(body_->velocity().y, 48.f - 9.81f * 0.02f, 0.05f);

        // Every 4 s it is stopped, put back and pushed again; between, it flies freely. The
        // segment moves in between: the fish comes back to its place in the segment.
        const float t0 = engine::Time::time();
        int resets = 0;
        for (int i = 1; i < 430; ++i) {
            if (i == 100) segment->transform().setPosition({0, 0, 3000});
            Steps(1);
            if (engine::Distance(fish_->transform().localPosition(), start) < 1e-4f) {
                ++resets;
                EXPECT_NEAR(engine::Time::time() - t0, 4.f * resets, 0.03f);
                Steps(1);
                EXPECT_NEAR(body_->velocity().y, 48.f - 9.81f * 0.02f, 0.05f);
                ++i;
            }
        }
        EXPECT_EQ(resets, 2);
        EXPECT_EQ(segment->transform().position().z, 3000.f);
        engine::Destroy(segment);
        Steps(1);
    }
}

TEST_F(JumpingFishTest, AFishOffTheTrackLeapsNormallyOnceBack) {
    GameObject* segment = GameObject::Create("Segment");
    jumpingObject* fish = Fish(segment, {0, 0, 0}, false);
    fish->delay = 0.5f;
    Steps(1);
    segment->SetActive(false);
    StepSeconds(2.1f);  // four resets while inactive
    segment->SetActive(true);
    StepSeconds(0.5f);  // the next reset pushes once
    Steps(1);
    EXPECT_NEAR(body_->velocity().x, 20.f, 1e-3f);
    EXPECT_LT(body_->velocity().y, 50.f);
}

// ---------------------------------------------------------------------------------------------
// Kill trigger

class KillObjTriggerTest : public TrackObjectFixture {
  protected:
    static std::shared_ptr<engine::AudioClip> Clip(const char* name) {
        return engine::AudioClip::FromFloat(name, std::vector<float>(22050, 0.1f), 1, 44100);
    }
    // The clips the sound service plays at a given gain.
    static std::vector<std::string> SoundsPlayed() {
        std::vector<std::string> out;
        if (SoundManager* sm = SoundManager::Instance())
            for (const engine::VoiceState& v : sm->voices())
                out.push_back(v.clip->name() + "@" + std::to_string(v.params.gain).substr(0, 3));
        return out;
    }
};

TEST_F(KillObjTriggerTest, GroundOrWaterKillsTheRunningRunnerWithItsSound) {
    struct Case {
        const char* tag;
        bool runnerHalted;
        bool dies;
        std::vector<std::string> sounds;
    } const cases[] = {
        {"Fluid", false, true, {"waterFail@0.6"}},
        {"Ground", false, true, {"hit@0.6"}},
        {"Obstacle", false, false, {}},
        {"Fluid", true, false, {}},  // already dead: not killed twice
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tag << (c.runnerHalted ? " halted" : ""));
        StandIn stand = RunnerStandIn({0, 3.5f, 0});
        stand.runner->StopRun = c.runnerHalted;
        Gui_PlayArea* hud = Hud();
        hud->HitSound = Clip("hit");
        hud->waterSoundFail = Clip("waterFail");
        hud->RuunerSorce = hud->gameObject().AddComponent<engine::AudioSource>();
        hud->RuunerSorce->volume = 1.f;
        GameObject* zone = Zone(c.tag, {0, 2, 50}, {33, 4, 4}, std::string(c.tag) == "Fluid");
        GameObject* probe = Probe("KillProbe", "Untagged", {0, 2, 30}, {1, 1, 1});
        probe->AddComponent<KillObjTrigger>();
        Steps(1);
        Gui_PlayArea::aaa = 2;  // a death sets the revive countdown back to 5

        probe->transform().setPosition({0, 2, 50});
        Steps(1);
        EXPECT_EQ(stand.runner->StopRun, c.dies || c.runnerHalted);
        EXPECT_EQ(Gui_PlayArea::aaa, c.dies ? 5 : 2);
        EXPECT_EQ(hud->RuunerSorce->volume, c.dies ? 0.f : 1.f);
        EXPECT_EQ(SoundsPlayed(), c.sounds);

        for (GameObject* g :
             {stand.root, &stand.builder->gameObject(), &hud->gameObject(), zone, probe})
            engine::Destroy(g);
        if (SoundManager* sm = SoundManager::Instance()) sm->StopAll();
        Steps(1);
    }
}

// The kill probe as a run scene should carry it: a child of the real runner with a kinematic body
// of its own, on a layer that meets only the ground and the water. It kills in water and stays out
// of the runner's contacts (a door passed on the way opens once, not twice).
TEST_F(KillObjTriggerTest, ProbeOnTheRunnerDiesInWaterAndLeavesTheRunnersContactsAlone) {
    for (int layer = 0; layer < 32; ++layer)
        engine::Physics::IgnoreLayerCollision(
            run::kKillProbeLayer, layer, layer != run::kGroundLayer && layer != run::kWaterLayer);
    Road();
    Gui_PlayArea* hud = Hud();
    hud->waterSoundFail = Clip("waterFail");
    PlyerMStright* runner = Runner(0.f);

    GameObject* probe = GameObject::Create("KillProbe");
    probe->layer = run::kKillProbeLayer;
    probe->transform().SetParent(&runner->transform(), false);
    probe->transform().setLocalPosition({0, -1.5f, 3});  // chest height, over the road
    auto* box = probe->AddComponent<engine::BoxCollider>();
    box->setSize({1, 0.5f, 1});
    box->setIsTrigger(true);
    probe->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    probe->AddComponent<KillObjTrigger>();

    GameObject* door = GameObject::Create("Door");
    door->transform().setPosition({0, 0, 30});
    GameObject* leaf = GameObject::Create("Leaf0");
    leaf->transform().SetParent(&door->transform(), false);
    GameObject::Create("Leaf1")->transform().SetParent(&door->transform(), false);
    GameObject* opener = GameObject::Create("DOpener");
    opener->transform().SetParent(&door->transform(), false);
    opener->transform().setLocalPosition({0, 2, -10});
    auto* openerBox = opener->AddComponent<engine::BoxCollider>();
    openerBox->setSize({33, 4, 2});
    openerBox->setIsTrigger(true);
    opener->AddComponent<DoorObj>()->TimeToOpen = 0.5f;

    GameObject* water = Zone("Fluid", {0, 1.5f, 70}, {33, 3, 20});  // z 60 .. 80
    water->layer = run::kWaterLayer;

    for (int i = 0; i < 200 && !runner->StopRun; ++i) Steps(1);
    ASSERT_TRUE(runner->StopRun);
    EXPECT_NEAR(runner->transform().position().z + 3.f, 60.f, 2.f);  // the probe reached the water
    EXPECT_EQ(SoundsPlayed(), (std::vector<std::string>{"waterFail@0.6"}));
    EXPECT_LT(AngleBetween(leaf->transform().localRotation(), engine::Euler(0, 0, -90)), 0.5f);
}

}  // namespace
}  // namespace trackobjects_test
