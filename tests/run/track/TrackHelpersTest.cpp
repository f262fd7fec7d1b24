// The track's helper behaviours around a still runner: far segments are taken off behind it, only
// the coins near it spin, its feet follow its body's lane, and the sky and the light follow the
// theme under it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "run/Lanes.h"
#include "run/track/CoinSpinWindow.h"
#include "run/track/LaneFollower.h"
#include "run/track/ThemeSky.h"
#include "run/track/TrackCuller.h"
#include "run/trackobjects/RoatatCoinSet.h"
#include "tests/run/trackobjects/TrackObjectsSupport.h"

namespace {

using engine::GameObject;
using engine::Vector3;

class TrackHelpersTest : public trackobjects_test::TrackObjectFixture {
  protected:
    static GameObject* Segment(const std::string& name, float z) {
        GameObject* s = GameObject::Create(name);
        s->transform().setPosition({0, 0, z});
        return s;
    }
    static GameObject* Coin(GameObject* segment, float localZ) {
        GameObject* c = GameObject::Create("Coin");
        c->transform().SetParent(&segment->transform(), false);
        c->transform().setLocalPosition({0, 1.5f, localZ});
        c->AddComponent<RoatatCoinSet>();
        return c;
    }
};

TEST_F(TrackHelpersTest, TheCullerTakesOffOnlySegmentsWhoseEndIsFarBehind) {
    const StandIn runner = RunnerStandIn({0, 3.5f, 1000});
    auto* culler = GameObject::Create("Culler")->AddComponent<run::track::TrackCuller>();
    culler->segmentLength = 240.f;
    culler->behind = 100.f;
    struct Case {
        float z;
        bool activeAfter;
    };
    // The limit is 1000 - 100 = 900: a segment whose end (z + 240) lies before it goes.
    const Case cases[] = {{100.f, false}, {659.f, false}, {660.f, true},
                          {800.f, true},  {1000.f, true}, {1240.f, true}};
    std::vector<GameObject*> segments;
    for (const Case& c : cases) {
        segments.push_back(Segment("S" + std::to_string(static_cast<int>(c.z)), c.z));
        culler->segments.emplace_back(segments.back());
    }
    Steps(1);
    for (std::size_t i = 0; i < segments.size(); ++i)
        EXPECT_EQ(segments[i]->activeSelf(), cases[i].activeAfter) << "z " << cases[i].z;

    // A placed segment is reactivated by the track builder; the culler leaves it once the runner
    // is near it again, and does nothing without a runner.
    runner.root->transform().setPosition({0, 3.5f, 300});
    segments[0]->SetActive(true);
    Steps(1);
    EXPECT_TRUE(segments[0]->activeSelf());
    PlyerMStright::playerStraight = nullptr;
    runner.root->transform().setPosition({0, 3.5f, 5000});
    Steps(1);
    EXPECT_TRUE(segments[0]->activeSelf());
}

TEST_F(TrackHelpersTest, OnlyCoinsNearTheRunnerSpin) {
    const StandIn runner = RunnerStandIn({0, 3.5f, 500});
    GameObject* near = Segment("Near", 400);
    GameObject* parked = Segment("Parked", 450);
    struct Case {
        float localZ;  // in segment "Near": the runner is 100 in
        bool spins;
    };
    const Case cases[] = {
        {70.f, false}, {85.f, true}, {100.f, true}, {185.f, true}, {195.f, false}};
    std::vector<RoatatCoinSet*> coins;
    for (const Case& c : cases)
        coins.push_back(Coin(near, c.localZ)->GetComponent<RoatatCoinSet>());
    RoatatCoinSet* parkedCoin = Coin(parked, 50)->GetComponent<RoatatCoinSet>();
    parked->SetActive(false);
    parkedCoin->setEnabled(true);

    auto* window = GameObject::Create("Window")->AddComponent<run::track::CoinSpinWindow>();
    window->segments = {near, parked};
    window->behind = 20.f;
    window->ahead = 90.f;
    Steps(1);
    for (std::size_t i = 0; i < coins.size(); ++i)
        EXPECT_EQ(coins[i]->enabled(), cases[i].spins) << "local z " << cases[i].localZ;
    EXPECT_TRUE(parkedCoin->enabled());  // a segment off the track is left as it is

    // The window moves with the runner.
    runner.root->transform().setPosition({0, 3.5f, 600});
    Steps(1);
    EXPECT_FALSE(coins[1]->enabled());
    EXPECT_TRUE(coins[4]->enabled());

    // A segment that comes onto the track later has its coins looked after from then on.
    parked->SetActive(true);
    Steps(1);
    EXPECT_FALSE(parkedCoin->enabled());
}

TEST_F(TrackHelpersTest, TheFeetFollowTheBodysLaneAndKeepTheirHeight) {
    GameObject* runner = Segment("Runner", 0);
    GameObject* body = GameObject::Create("Body");
    body->transform().SetParent(&runner->transform(), false);
    body->transform().setLocalPosition({0, -2.5f, 3.f});
    GameObject* feet = GameObject::Create("Feet");
    feet->transform().SetParent(&runner->transform(), false);
    feet->transform().setLocalPosition({0, -2.5f, 0.f});
    GameObject* probe = GameObject::Create("KillProbe");
    probe->transform().SetParent(&runner->transform(), false);
    probe->transform().setLocalPosition({0, -1.5f, 3.f});
    auto* follow = runner->AddComponent<run::track::LaneFollower>();
    follow->body = body;
    follow->parts = {feet, nullptr, probe};

    for (float x : {run::kLaneX[2], 4.2f, run::kLaneX[0]}) {
        body->transform().setLocalPosition({x, -1.f, 3.f});
        Steps(1);
        EXPECT_FLOAT_EQ(feet->transform().localPosition().x, x);
        EXPECT_FLOAT_EQ(probe->transform().localPosition().x, x);
        EXPECT_FLOAT_EQ(feet->transform().localPosition().y, -2.5f);
        EXPECT_FLOAT_EQ(probe->transform().localPosition().z, 3.f);
    }
}

TEST_F(TrackHelpersTest, TheSkyAndLightEaseTowardTheThemeUnderTheRunner) {
    const StandIn runner = RunnerStandIn({0, 3.5f, 1300});
    const engine::Color start{0.5f, 0.7f, 0.9f}, night{0.05f, 0.05f, 0.15f};
    for (int i = 0; i < 3; ++i) runner.builder->track1.themes.emplace_back(nullptr);
    GameObject* placed = Segment("Segment02", 1200);
    runner.builder->track1.themes.emplace_back(placed);  // index 3 lies under the runner
    GameObject* cam = GameObject::Create("Main Camera");
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = start;
    auto* fog = cam->AddComponent<engine::RenderSettings>();
    auto* sky = cam->AddComponent<run::track::ThemeSky>();
    sky->camera = camera;
    sky->settings = fog;
    sky->startSky = start;
    sky->segmentSky = {start, start, start, night};
    // The gradient's pieces: the sky camera clears to the horizon, the backdrop takes the zenith.
    const engine::Color startTop{0.2f, 0.4f, 0.8f}, nightTop{0.01f, 0.01f, 0.04f};
    sky->startZenith = startTop;
    sky->segmentZenith = {startTop, startTop, startTop, nightTop};
    auto* skyCam = GameObject::Create("SkyCamera")->AddComponent<engine::Camera>();
    sky->skyCamera = skyCam;
    auto* backdrop = GameObject::Create("SkyBackdrop")->AddComponent<engine::MeshRenderer>();
    backdrop->setSharedMaterial(engine::Material::Unlit(startTop));
    sky->backdrop = backdrop;
    // The light: a day at the start, a dim violet night on the segment under the runner.
    auto* sun = GameObject::Create("Directional light")->AddComponent<engine::Light>();
    sky->sun = sun;
    run::track::ThemeLight day, moon;
    moon.sun = {0.5f, 0.5f, 1.f};
    moon.sunIntensity = 0.4f;
    moon.ambient = {0.2f, 0.1f, 0.4f};
    moon.ground = {0.3f, 0.05f, 0.3f};
    moon.rim = {0.1f, 0.8f, 0.9f};
    sky->startLight = day;
    sky->segmentLight = {day, day, day, moon};
    sun->color = day.sun;
    sun->intensity = day.sunIntensity;

    Steps(1);
    const float firstStep = camera->backgroundColor.b;
    EXPECT_LT(firstStep, start.b);  // it eases, it does not jump
    EXPECT_GT(firstStep, night.b + 0.5f);
    StepSeconds(8.f);
    EXPECT_NEAR(camera->backgroundColor.b, night.b, 1e-3f);
    EXPECT_NEAR(fog->fogColor.r, night.r, 1e-3f);
    EXPECT_NEAR(skyCam->backgroundColor.b, night.b, 1e-3f);
    EXPECT_NEAR(backdrop->sharedMaterial()->color.b, nightTop.b, 1e-3f);
    EXPECT_NEAR(sky->zenith().g, nightTop.g, 1e-3f);
    EXPECT_NEAR(sun->intensity, moon.sunIntensity, 1e-3f);
    EXPECT_NEAR(sun->color.r, moon.sun.r, 1e-3f);
    EXPECT_NEAR(fog->ambientLight.b, moon.ambient.b, 1e-3f);
    EXPECT_NEAR(fog->groundAmbient.g, moon.ground.g, 1e-3f);
    EXPECT_NEAR(fog->rimLight.g, moon.rim.g, 1e-3f);

    // Off every placed segment (or on one taken off the track) the start's sky comes back.
    placed->SetActive(false);
    StepSeconds(8.f);
    EXPECT_NEAR(camera->backgroundColor.b, start.b, 1e-3f);
    EXPECT_NEAR(backdrop->sharedMaterial()->color.b, startTop.b, 1e-3f);
    EXPECT_NEAR(sun->intensity, day.sunIntensity, 1e-3f);
    EXPECT_NEAR(fog->ambientLight.r, day.ambient.r, 1e-3f);
}

}  // namespace
