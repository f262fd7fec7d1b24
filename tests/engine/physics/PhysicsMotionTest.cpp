// Integration of rigid bodies: gravity, forces, the runner's jump, removal and constraints.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::Rigidbody;

TEST_F(PhysicsTest, FreeFallFollowsTheParabolaWithinOnePercent) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().setPosition({0, 100, 0});
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<Rigidbody>();

    Steps(50);  // one second

    const float expectedDrop = 0.5f * 9.81f * 1.f * 1.f;
    const float drop = 100.f - ball->transform().position().y;
    EXPECT_NEAR(drop, expectedDrop, 0.01f * expectedDrop);
    EXPECT_NEAR(ball->GetComponent<Rigidbody>()->velocity().y, -9.81f, 0.01f * 9.81f);
}

TEST_F(PhysicsTest, ContinuousForceChangesVelocityByForceTimesStepOverMassOnce) {
    GameObject* o = Runner({0, 10, 0}, 30.f, /*gravity=*/false);
    auto* rb = o->GetComponent<Rigidbody>();

    rb->AddForce({0, 36000, 0});
    Steps(1);
    EXPECT_NEAR(rb->velocity().y, 36000.f * kStep / 30.f, 1e-3f);
    Steps(1);  // the force was used up by the first step
    EXPECT_NEAR(rb->velocity().y, 24.f, 1e-3f);

    rb->AddForce({0, 0, 300}, engine::ForceMode::Impulse);  // instant: 300 / 30
    EXPECT_NEAR(rb->velocity().z, 10.f, 1e-4f);
}

TEST_F(PhysicsTest, GravityChangeActsFromTheNextStep) {
    GameObject* falling = Runner({0, 50, 0});
    GameObject* floating = Runner({5, 50, 0}, 30.f, /*gravity=*/false);
    Physics::setGravity({0, -80.81f, 0});
    EXPECT_EQ(Physics::gravity(), (Vector3{0, -80.81f, 0}));

    Steps(1);
    EXPECT_NEAR(falling->GetComponent<Rigidbody>()->velocity().y, -80.81f * kStep, 1e-3f);
    EXPECT_FLOAT_EQ(floating->GetComponent<Rigidbody>()->velocity().y, 0.f);
}

// The runner's mass: with the game's jump force of 36000 applied through one 0.02 s step and the
// run's gravity of -80.81, a mass of 30 gives a take-off speed of 22.4 units/s and a jump of about
// 3.3 units, which clears a 2-unit obstacle with room to spare, and lands within the 0.6 s that the
// game keeps its "Jump" flag (the flag that lets the runner survive obstacles).
TEST_F(PhysicsTest, RunnerJumpOfMassThirtyReachesTheComputedHeight) {
    constexpr float kMass = 30.f, kForce = 36000.f, kGravity = 80.81f;
    Physics::setGravity({0, -kGravity, 0});
    Ground(0.f);
    GameObject* runner = Runner({0, 1.f, 0}, kMass);
    auto* rb = runner->GetComponent<Rigidbody>();
    Steps(30);  // settle on the ground
    const float restY = runner->transform().position().y;
    ASSERT_NEAR(restY, 1.f, 0.05f);

    rb->AddForce({0, kForce, 0});
    float peak = restY;
    int airborneSteps = 0;
    for (int i = 0; i < 100; ++i) {
        Steps(1);
        const float y = runner->transform().position().y;
        peak = std::max(peak, y);
        if (y > restY + 0.01f)
            ++airborneSteps;
        else if (airborneSteps > 0)
            break;
    }

    // Push phase (one step under force and gravity), then free flight to the top.
    const float a = kForce / kMass - kGravity;
    const float v1 = a * kStep, y1 = 0.5f * a * kStep * kStep;
    const float expectedHeight = y1 + v1 * v1 / (2.f * kGravity);
    // Sub-stepped integration tops out about v * h / 2 (h = 6.7 ms) below the exact parabola.
    EXPECT_NEAR(peak - restY, expectedHeight, 0.03f * expectedHeight);
    EXPECT_GT(peak - restY, 3.f);                    // clears a 2-unit obstacle comfortably
    EXPECT_LE(airborneSteps * kStep, 0.6f + 1e-4f);  // lands within the "Jump" flag's 0.6 s
}

TEST_F(PhysicsTest, DestroyedRigidbodyStopsAndLeavesAStaticCollider) {
    GameObject* o = Runner({0, 20, 0});
    Steps(10);
    Destroy(o->GetComponent<Rigidbody>());
    Steps(1);  // the component goes at the end of that frame
    ASSERT_EQ(o->GetComponent<Rigidbody>(), nullptr);
    const Vector3 stopped = o->transform().position();

    Steps(25);
    EXPECT_EQ(o->transform().position(), stopped);
    engine::RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(stopped + Vector3{0, 10, 0}, {0, -1, 0}, hit, 20.f));
    EXPECT_EQ(hit.gameObject, o);
    EXPECT_EQ(hit.rigidbody, nullptr);
}

TEST_F(PhysicsTest, TeleportedBodyContinuesFromItsNewPlace) {
    GameObject* o = Runner({0, 0, 0}, 30.f, false);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->setVelocity({0, 0, 45});
    Steps(2);
    o->transform().setPosition({11, 40, 500});  // a restore, or the booster lift
    Steps(1);
    EXPECT_NEAR(o->transform().position().x, 11.f, 1e-4f);
    EXPECT_NEAR(o->transform().position().y, 40.f, 1e-4f);
    EXPECT_NEAR(o->transform().position().z, 500.f + 45.f * kStep, 1e-3f);
}

// A knock below the centre of mass tips a free capsule but not one with frozen rotation.
TEST_F(PhysicsTest, FrozenRotationKeepsARunnerUpright) {
    GameObject* runners[2];
    for (int i = 0; i < 2; ++i) {
        const float x = 20.f * static_cast<float>(i);
        Box("Kerb", {x, 0.25f, 10}, {4, 0.5f, 1});  // catches the capsule's lower end
        runners[i] = Runner({x, 1, 0}, 30.f, false);
        auto* rb = runners[i]->GetComponent<Rigidbody>();
        rb->setFreezeRotation(i == 1);
        rb->setVelocity({0, 0, 45});
    }
    Steps(30);
    const auto unturned = [](GameObject* o) { return std::fabs(o->transform().rotation().w); };
    EXPECT_LT(unturned(runners[0]), 0.9999f);
    EXPECT_NEAR(unturned(runners[1]), 1.f, 1e-6f);
}

}  // namespace
}  // namespace physics_test
