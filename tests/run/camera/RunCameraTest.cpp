// The run camera: following, the death view, the podium glide and the distance count.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "frontend/MenuPage.h"
#include "race/PelkMultiManager.h"
#include "run/Gui_PlayArea.h"
#include "run/camera/SmoothFollowCs.h"
#include "run/runner/PlyerMStright.h"

namespace {

using GameState = PelkMultiManager::GameState;
// The follow camera's easing scales with the frame time, so the expected positions below are built
// from this value.
constexpr float kFrame = 1.f / 60.f;

// A run camera with a player's runner whose own behaviour never runs (its object stays inactive),
// so each test sets exactly the runner state it is about.
class RunCameraTest : public ::testing::Test {
  protected:
    // Game state, mode, booster flag and distance are static and outlive a test, so each is set
    // afresh here. The runner's object is switched off before its component is added, which keeps
    // that component from starting; playerStraight is therefore set by hand.
    RunCameraTest() {
        PelkMultiManager::MyGameState = GameState::Playing;
        MenuPage::isSinglePlayer = true;
        PlyerMStright::boosterEnabled = false;
        SmoothFollowCs::distanceTraveled = 0;

        runnerObj = engine::GameObject::Create("Player1");
        runnerObj->SetActive(false);
        body = engine::GameObject::Create("Body");
        body->transform().SetParent(&runnerObj->transform());
        runner = runnerObj->AddComponent<PlyerMStright>();
        runner->myplayer = body;
        // Halted at first, so that a test can see whether the camera's start releases the runner.
        runner->StopRun = true;
        runner->isGround = true;
        PlyerMStright::playerStraight = runner;

        cameraObj = engine::GameObject::Create("Main Camera");
        // This z becomes the camera's startPoint, from which the race distance counts.
        cameraObj->transform().setPosition({0, 5, -14.43f});
        camera = cameraObj->AddComponent<SmoothFollowCs>();
    }
    // The body runs before the engine member is destroyed, so playerStraight is cleared while the
    // runner still exists. The mode needs no reset here because the constructor sets it for each
    // test.
    ~RunCameraTest() override {
        PlyerMStright::playerStraight.reset();
        PlyerMStright::boosterEnabled = false;
        PelkMultiManager::MyGameState = GameState::SettingUp;
    }
    // Moving the root carries the body along, and the body is what the camera targets. Each call
    // also puts x and y back to 0.
    void placeRunner(float z) {
        runnerObj->transform().setPosition({0, 0, z});  // the body sits on the root
    }
    engine::Vector3 camPos() const { return cameraObj->transform().position(); }

    engine::Engine eng;
    engine::GameObject* runnerObj;
    engine::GameObject* body;
    PlyerMStright* runner;
    engine::GameObject* cameraObj;
    SmoothFollowCs* camera;
};

// The first frame runs the camera's start. It takes startPoint from where the camera stands, so
// the camera has to be in place before that frame.
TEST_F(RunCameraTest, StartReleasesTheRunnerAndPublishesItself) {
    auto* particle = engine::GameObject::Create("endParticle");
    camera->endParticle = particle;
    eng.RunFrame(kFrame);
    EXPECT_FALSE(runner->StopRun);
    EXPECT_EQ(SmoothFollowCs::mee.get(), camera);
    EXPECT_FLOAT_EQ(camera->startPoint, -14.43f);
    EXPECT_TRUE(camera->runOnGround);
    EXPECT_FALSE(particle->activeSelf());
    EXPECT_EQ(camera->target.get(), body);  // no scene target: the runner's body
}

TEST_F(RunCameraTest, SinglePlayerDistanceRoundsHalvesToEven) {
    struct Case {
        float z;
        int shown;
    };
    const Case cases[] = {{10, 2}, {14, 4}, {6, 2}, {2, 0}, {18, 4}, {0, 0}, {401, 100}, {3, 1}};
    eng.RunFrame(kFrame);  // start: the runner is released
    for (const auto& c : cases) {
        placeRunner(c.z);
        eng.RunFrame(kFrame);
        EXPECT_EQ(SmoothFollowCs::distanceTraveled, c.shown) << "runner at z = " << c.z;
        EXPECT_FLOAT_EQ(camera->distanceTravelledFloat, c.z * 0.25f);
    }
}

TEST_F(RunCameraTest, TheHudShowsTheDistanceUnlessItIsNegative) {
    auto* hudObj = engine::GameObject::Create("HUD");
    hudObj->SetActive(false);  // only its read-out is needed
    auto* hud = hudObj->AddComponent<Gui_PlayArea>();
    auto* readout = engine::GameObject::Create("distanceTxt");
    // The dash is a marker no count can produce, so finding it later proves that the text was not
    // written.
    auto* text = readout->AddComponent<engine::TextMesh>("-");
    hud->distanceTxt = readout;
    Gui_PlayArea::gui = hud;

    eng.RunFrame(kFrame);
    placeRunner(10);
    eng.RunFrame(kFrame);
    EXPECT_EQ(text->text, "2");

    // A race count is rounded from the float stored one frame earlier. The first race frame
    // therefore still shows 2, from 2.5, and the second gets -14, from -14.43, and leaves the text
    // alone.
    MenuPage::isSinglePlayer = false;  // race mode starts below zero (start point behind)
    placeRunner(0);
    eng.RunFrame(kFrame);  // still shows the previous frame's count
    text->text = "-";
    eng.RunFrame(kFrame);
    EXPECT_LT(SmoothFollowCs::distanceTraveled, 0);
    EXPECT_EQ(text->text, "-");
    // The fixture's destructor does not clear this static, so the test does it while the HUD still
    // exists.
    Gui_PlayArea::gui.reset();
}

TEST_F(RunCameraTest, DropsPlayWhileTheRunnerIsDownAndStopWhenItRuns) {
    auto* dropsObj = engine::GameObject::Create("drops");
    auto* drops = dropsObj->AddComponent<engine::ParticleSystem>();
    // Otherwise the effect could be emitting from the moment it is created, and the first check
    // would say nothing about the camera.
    drops->playOnAwake = false;
    camera->dropsEffect = dropsObj;
    eng.RunFrame(kFrame);  // released: running
    EXPECT_FALSE(drops->isEmitting());
    runner->StopRun = true;
    eng.RunFrame(kFrame);
    EXPECT_TRUE(drops->isEmitting());
    runner->StopRun = false;
    eng.RunFrame(kFrame);
    EXPECT_FALSE(drops->isEmitting());
}

// In a race the float is startPoint + z * 0.1, and the shown count is the previous frame's float,
// rounded. With z at 0, 100 and 300 the floats are -14.43, -4.43 and 15.57, so the counts -14, -4
// and 16 each appear one frame after their float.
TEST_F(RunCameraTest, RaceDistanceCountsFromTheStartPointOneFrameLate) {
    MenuPage::isSinglePlayer = false;
    eng.RunFrame(kFrame);
    EXPECT_TRUE(runner->StopRun) << "in a race only the start countdown releases the runner";
    runner->StopRun = false;  // "GO"
    eng.RunFrame(kFrame);     // the start frame counts -14.43
    placeRunner(100);
    eng.RunFrame(kFrame);
    EXPECT_FLOAT_EQ(camera->distanceTravelledFloat, -14.43f + 10.f);
    EXPECT_EQ(SmoothFollowCs::distanceTraveled, -14) << "shows the start frame's -14.43";
    placeRunner(300);
    eng.RunFrame(kFrame);
    EXPECT_EQ(SmoothFollowCs::distanceTraveled, -4) << "shows last frame's -4.43";
    // The runner has not moved; this extra frame only lets the count catch up with the float.
    eng.RunFrame(kFrame);
    EXPECT_EQ(SmoothFollowCs::distanceTraveled, 16);  // round(-14.43 + 30)
}

// Being in the air changes only the easing rate, while the booster raises the rate and also
// shortens the pull back from 4.5 to 2.5, whether the runner is grounded or not.
TEST_F(RunCameraTest, FollowStepOnTheGroundInTheAirAndInABooster) {
    struct Case {
        const char* what;
        bool grounded, booster;
        float k, offset;
    };
    // At 60 frames a second these are about 0.117 and 0.467. Grounded, the camera goes from y = 5
    // to 4.942 and from z = 85.57 to 85.045; with the booster it ends at y = 4.767 and z = 84.403.
    const float slow = kFrame * 7.f, fast = 4.f * kFrame * 7.f;
    const Case cases[] = {{"grounded", true, false, slow, -4.5f},
                          {"in the air", false, false, fast, -4.5f},
                          {"booster", true, true, fast, -2.5f},
                          {"booster in the air", false, true, fast, -2.5f}};
    eng.RunFrame(kFrame);
    for (const auto& c : cases) {
        placeRunner(100);
        // Start exactly on the follow point, 5 up and 14.43 behind, so the easing step is still.
        cameraObj->transform().setPosition({0, 5, 100 - 14.43f});
        runner->isGround = c.grounded;
        PlyerMStright::boosterEnabled = c.booster;
        eng.RunFrame(kFrame);
        const engine::Vector3 p = camPos();
        EXPECT_NEAR(p.x, 0.f, 1e-4f) << c.what;
        EXPECT_NEAR(p.y, 5.f - 0.5f * c.k, 1e-4f) << c.what;
        EXPECT_NEAR(p.z, 100 - 14.43f + c.offset * c.k, 1e-3f) << c.what;
        // requiredPos must hold the position the camera really ended the frame at, not the goal it
        // is easing toward.
        EXPECT_EQ(camera->requiredPos, p) << c.what;
    }
}

TEST_F(RunCameraTest, KeepsUpWithARunningRunner) {
    eng.RunFrame(kFrame);
    for (int i = 0; i < 600; ++i) {
        // 45 units/s is 0.75 a frame, so after ten seconds the runner is at 449.25 and the camera
        // must lie between 419.25 and 439.25.
        placeRunner(i * 45.f * kFrame);
        eng.RunFrame(kFrame);
    }
    const engine::Vector3 p = camPos();
    const float runnerZ = 599 * 45.f * kFrame;
    EXPECT_LT(p.z, runnerZ - 10.f);  // behind the runner
    EXPECT_GT(p.z, runnerZ - 30.f);  // but not left behind
    EXPECT_GT(p.y, 0.f);
}

// The drop is a single jump without easing: x stays at 3 while the height goes from 6 to 8 and z
// from 185 to 175, all in the first halted frame.
TEST_F(RunCameraTest, DeathOnTheGroundDropsToTheHighView) {
    eng.RunFrame(kFrame);
    placeRunner(200);
    cameraObj->transform().setPosition({3, 6, 185});
    runner->StopRun = true;
    eng.RunFrame(kFrame);
    EXPECT_EQ(camPos(), (engine::Vector3{3, 8, 175}));
    EXPECT_TRUE(camera->failed);
    eng.RunFrame(kFrame);  // only the first halted frame moves it
    EXPECT_EQ(camPos(), (engine::Vector3{3, 8, 175}));
}

TEST_F(RunCameraTest, DeathAfterARampKeepsTheCameraWhereItIs) {
    eng.RunFrame(kFrame);
    // This has to come after the start frame, which leaves the flag set; cleared any earlier, the
    // death would count as one on the ground.
    camera->runOnGround = false;  // the ramp contact clears it
    cameraObj->transform().setPosition({3, 6, 185});
    runner->StopRun = true;
    eng.RunFrame(kFrame);
    EXPECT_EQ(camPos(), (engine::Vector3{3, 6, 185}));
    // The failure is recorded even though the camera did not move.
    EXPECT_TRUE(camera->failed);
}

TEST_F(RunCameraTest, FinishedGlidesToThePodiumView) {
    auto* end = engine::GameObject::Create("EndCamPos");
    end->transform().setPosition({20, 15, 900});
    end->transform().setEulerAngles({30, 180, 0});
    camera->EndCamPos = end;
    eng.RunFrame(kFrame);
    for (GameState state : {GameState::Finished, GameState::InRankingPage}) {
        // Puts the camera back for each state. Without this the second pass would begin at the
        // podium, and the check for a gradual first frame would fail.
        cameraObj->transform().setPosition({0, 5, 0});
        cameraObj->transform().setRotation(engine::kIdentity);
        PelkMultiManager::MyGameState = state;
        eng.RunFrame(kFrame);
        EXPECT_GT(camPos().z, 0.f);
        // One frame may cover less than a tenth of the way, 90 of 900; the ten seconds that follow
        // must bring it within 0.01 of the end.
        EXPECT_LT(camPos().z, 900.f * 0.1f);  // a glide, not a jump
        for (int i = 0; i < 600; ++i) eng.RunFrame(kFrame);
        EXPECT_NEAR(engine::Distance(camPos(), end->transform().position()), 0.f, 0.01f);
        EXPECT_NEAR(cameraObj->transform().eulerAngles().y, 180.f, 0.1f);
    }
}

TEST_F(RunCameraTest, OtherStatesLeaveTheCameraAlone) {
    eng.RunFrame(kFrame);
    const engine::Vector3 rest = camPos();
    for (GameState state : {GameState::SettingUp, GameState::SetupFailed, GameState::Aborted}) {
        PelkMultiManager::MyGameState = state;
        // Moved far ahead, so that any following in these states would show as a change from the
        // rest position.
        placeRunner(500);
        eng.RunFrame(kFrame);
        EXPECT_EQ(camPos(), rest);
    }
}

}  // namespace
