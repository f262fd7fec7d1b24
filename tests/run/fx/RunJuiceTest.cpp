// The run's screen effects: a pickup's sparkles and label through the real contact table, the
// booster's streaks and field-of-view kick, the death's shake and flash (which leave the camera
// exactly where it was), the trail at top speed, reduced motion from the settings, and no effects
// at all in a run whose renderer draws nothing.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "frontend/Accessibility.h"
#include "platform/Application.h"
#include "run/TrackThemes.h"
#include "run/fx/RunJuice.h"
#include "tests/run/contacts/ContactsSupport.h"

namespace {

using run::fx::RunJuice;

class RunJuiceTest : public contacts_test::ContactsFixture {
  protected:
    void SetUp() override { SetUpStage(); }

    // A camera of its own with the effects on it, shown as a drawing renderer would show them.
    RunJuice* Juice(bool drawn = true, bool reduced = false) {
        RunJuice* juice = Place(drawn, reduced);
        Frames(1);
        return juice;
    }
    RunJuice* Place(bool drawn, bool reduced) {
        engine::Engine::BuildScope scope(eng_);
        engine::GameObject* obj = engine::GameObject::Create("EffectsCamera");
        obj->transform().setPosition({0, 6, -12});
        cam = obj->AddComponent<engine::Camera>();
        cam->fieldOfView = 60.f;
        auto* juice = obj->AddComponent<RunJuice>();
        juice->camera = cam;
        juice->onlyWhenDrawn = !drawn;
        juice->reducedMotion = reduced;
        return juice;
    }

    std::string NewestLabel(const RunJuice& j) const {
        const engine::TextMesh* t = j.labels().newest();
        return t ? t->text : std::string("<none>");
    }

    engine::Camera* cam = nullptr;
};

TEST_F(RunJuiceTest, PickupsBurstSparklesAndPopTheirLabelThroughTheContactTable) {
    RunJuice* juice = Juice();
    ASSERT_EQ(run::RunFx::Live(), juice);
    Touch("Coin", "Coin");
    EXPECT_GT(juice->sparkles()->particleCount(), 0);
    EXPECT_EQ(NewestLabel(*juice), "+1");
    // A row of coins counts up on one label; a doubler's coin counts two.
    Frames(3);
    runner->coinDoubler = true;
    Touch("Coin", "Coin");
    EXPECT_EQ(NewestLabel(*juice), "+3");
    EXPECT_EQ(juice->labels().live(), 1);
    Touch("Magnet", "Magnet");
    EXPECT_EQ(NewestLabel(*juice), "MAGNET");
    EXPECT_EQ(juice->labels().live(), 2);
    // A coin after the tally went stale starts a new one.
    Seconds(0.7f);  // the first sparkles have gone too
    runner->coinDoubler = false;
    Touch("Coin", "Coin");
    EXPECT_EQ(NewestLabel(*juice), "+1");
    // The sparkles keep up with the runner (they carry its speed) and all of it is gone in a
    // second.
    Frames(3);
    const auto& particles = juice->sparkles()->particles();
    ASSERT_FALSE(particles.empty());
    const float bodyZ = runner->myplayer->transform().position().z;
    for (const auto& p : particles) EXPECT_NEAR(p.position.z, bodyZ, 1.5f);
    Seconds(1.f);
    EXPECT_EQ(juice->sparkles()->particleCount(), 0);
    EXPECT_EQ(juice->labels().live(), 0);
    EXPECT_EQ(juice->labels().newest(), nullptr);
}

TEST_F(RunJuiceTest, BoosterWidensTheViewAndShowsStreaksThenBothEaseAway) {
    for (const bool reduced : {false, true}) {
        SCOPED_TRACE(reduced ? "reduced motion" : "full motion");
        RunJuice* juice = Juice(true, reduced);
        PlyerMStright::boosterEnabled = true;
        Seconds(2.f);
        EXPECT_GT(juice->boost(), 0.95f);
        EXPECT_GT(juice->speedLines().shown(), 20);
        EXPECT_GT(juice->speedLines().alpha(), 0.3f);
        if (reduced)
            EXPECT_FLOAT_EQ(cam->fieldOfView, 60.f);
        else
            EXPECT_NEAR(cam->fieldOfView, 60.f + juice->fovKick, 0.05f * juice->fovKick);
        PlyerMStright::boosterEnabled = false;
        Seconds(3.f);
        EXPECT_EQ(juice->speedLines().shown(), 0);
        EXPECT_NEAR(cam->fieldOfView, 60.f, 0.01f);
        juice->gameObject().SetActive(false);
    }
}

TEST_F(RunJuiceTest, DeathShakesAndFlashesOnceAndLeavesTheCameraWhereItWas) {
    RunJuice* juice = Juice();
    const engine::Vector3 rest = cam->transform().position();
    runner->Fall();
    Frames(3);
    EXPECT_GT(glm::length(juice->shakeOffset()), 0.05f);
    EXPECT_GT(juice->flashAlpha(), 0.2f);
    EXPECT_NE(cam->transform().position(), rest);
    Seconds(0.6f);
    EXPECT_EQ(juice->shakeOffset(), engine::Vector3(0, 0, 0));
    EXPECT_EQ(juice->flashAlpha(), 0.f);
    EXPECT_NEAR(glm::length(cam->transform().position() - rest), 0.f, 1e-4f);
    // Lying dead is no new hit.
    Seconds(1.f);
    EXPECT_EQ(juice->flashAlpha(), 0.f);
}

TEST_F(RunJuiceTest, ReducedMotionFromTheSettingsHasNoShakeOrFlash) {
    platform::Settings settings;
    settings.Set(frontend::Accessibility::kReducedMotion, true);
    platform::ApplicationServices services("/unused", std::move(settings), nullptr);
    RunJuice* juice = Juice();
    EXPECT_TRUE(juice->reducedMotion);
    const engine::Vector3 rest = cam->transform().position();
    runner->Fall();
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        EXPECT_EQ(juice->flashAlpha(), 0.f);
        EXPECT_EQ(cam->transform().position(), rest);
    }
}

TEST_F(RunJuiceTest, TrailStreamsOnlyAtTopSpeed) {
    RunJuice* juice = Juice();
    Frames(2);
    EXPECT_FALSE(juice->trailOn());
    runner->PlayerVelocity = run::track::kTopRunSpeed;
    Frames(10);
    EXPECT_TRUE(juice->trailOn());
    // In the colour of the character's shirt (character 1's is red).
    const engine::Color c = juice->trailColor;
    EXPECT_GT(c.r, 0.6f);
    EXPECT_LT(c.g, 0.3f);
    runner->StopRun = true;  // halted: no trail, whatever the speed
    Frames(2);
    EXPECT_FALSE(juice->trailOn());
}

TEST_F(RunJuiceTest, TheShadowLiesOnTheRoadUnderTheBodyAndFadesAsItJumps) {
    RunJuice* juice = Juice();
    Frames(2);
    ASSERT_TRUE(juice->shadow().shown());
    const engine::Vector3 body = runner->myplayer->transform().position();
    const engine::Vector3 at = juice->shadow().position();
    EXPECT_NEAR(at.x, body.x, 1e-3f);
    EXPECT_NEAR(at.z, body.z, 1e-3f);
    EXPECT_NEAR(at.y, 0.04f, 0.03f);  // just over the road's top at 0
    const float standing = juice->shadow().alpha();
    EXPECT_GT(standing, 0.3f);
    runner->Jump();
    float lowest = standing;
    for (int i = 0; i < 20; ++i) {
        Frames(1);
        lowest = std::min(lowest, juice->shadow().alpha());
        EXPECT_NEAR(juice->shadow().position().y, 0.04f, 0.03f);  // it stays on the road
    }
    EXPECT_LT(lowest, standing - 0.05f);
}

TEST_F(RunJuiceTest, ARunThatDrawsNothingHasNoEffects) {
    RunJuice* juice = Juice(false);
    EXPECT_FALSE(juice->active());
    Touch("Coin", "Coin");
    PlyerMStright::boosterEnabled = true;
    runner->PlayerVelocity = run::track::kTopRunSpeed;
    Seconds(1.f);
    EXPECT_EQ(juice->sparkles(), nullptr);
    EXPECT_FALSE(juice->labels().built());
    EXPECT_FLOAT_EQ(cam->fieldOfView, 60.f);
    EXPECT_EQ(engine::GameObject::Find("SpeedLine"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("PopLabel"), nullptr);
    EXPECT_EQ(engine::GameObject::Find("RunnerShadow"), nullptr);
}

}  // namespace
