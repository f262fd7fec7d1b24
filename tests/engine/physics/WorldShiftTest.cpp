// Moving the whole world back (the floating origin of long runs): bodies keep their course and
// speed, nothing is touched twice or swept over on the way back, world tweens keep their target,
// and the engine keeps the exact total of the shifts.
#include <string>
#include <vector>

#include "PhysicsFixture.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace physics_test {
namespace {

using engine::Rigidbody;

struct ShiftLog final : engine::Behaviour {
    std::vector<Vector3> shifts;
    void OnWorldShifted(const Vector3& delta) override { shifts.push_back(delta); }
};

// A runner at 80 units/s, dynamic or moved by hand as a kinematic body, passes a trigger ahead
// after a shift of 2048: it is entered once, and the trigger behind it — which a sweep from the
// old position to the new one would cross — never.
TEST_F(PhysicsTest, AShiftedRunnerKeepsItsCourseAndSweepsNothingOnTheWayBack) {
    for (const bool kinematic : {false, true}) {
        SCOPED_TRACE(kinematic ? "kinematic" : "dynamic");
        GameObject* ahead = Box("ahead", {0, 1, 40}, {22, 4, 0.2f}, true);
        GameObject* behind = Box("behind", {0, 1, -1000}, {22, 4, 0.2f}, true);
        auto* aheadLog = ahead->AddComponent<ContactLog>();
        auto* behindLog = behind->AddComponent<ContactLog>();
        GameObject* runner = Runner({0, 1, 0}, 30.f, /*gravity=*/false);
        auto* body = runner->GetComponent<Rigidbody>();
        body->setIsKinematic(kinematic);
        if (!kinematic) body->setVelocity({0, 0, 80});
        const auto advance = [&](int steps) {
            for (int i = 0; i < steps; ++i) {
                if (kinematic)
                    runner->transform().setPosition(runner->transform().position() +
                                                    Vector3{0, 0, 80 * kStep});
                Steps(1);
            }
        };
        advance(10);  // z = 16
        const Vector3 before = runner->transform().position();
        engine.RequestWorldShift({0, 0, 2048});
        Steps(1);  // the shift lands at the end of this frame
        advance(1);
        const float expectedZ = before.z + (kinematic ? 1 : 2) * 80 * kStep - 2048;
        EXPECT_NEAR(runner->transform().position().z, expectedZ, 1e-3f);
        EXPECT_NEAR(ahead->transform().position().z, 40 - 2048, 1e-3f);
        if (!kinematic) {
            EXPECT_NEAR(body->velocity().z, 80, 1e-3f);
        }
        advance(30);
        EXPECT_EQ(aheadLog->enters, 1);
        EXPECT_EQ(behindLog->enters, 0);
        for (GameObject* o : {ahead, behind, runner}) engine.DestroyObject(o);
        Steps(1);
        engine.RequestWorldShift({0, 0, -2048});  // back to where the next case starts
        Steps(1);
    }
}

TEST_F(PhysicsTest, ShiftsAddUpExactlyAndBehavioursHearOfThem) {
    GameObject* watcher = GameObject::Create("Watcher");
    auto* log = watcher->AddComponent<ShiftLog>();
    engine.RequestWorldShift({0, 0, 2048});
    engine.RequestWorldShift({0, 0, 2048});  // one frame's requests add up
    Steps(1);
    ASSERT_EQ(log->shifts.size(), 1u);
    EXPECT_EQ(log->shifts[0], (Vector3{0, 0, 4096}));
    for (int i = 0; i < 5000; ++i) {
        engine.RequestWorldShift({0, 0, 2048});
        Steps(1);
    }
    // 5002 shifts of 2048: a float sum would have drifted, the engine's double total does not.
    EXPECT_EQ(engine.worldOrigin().z, 5002.0 * 2048.0);
    EXPECT_EQ(watcher->transform().position().z, 0.f - 5002.f * 2048.f);
}

TEST_F(PhysicsTest, AWorldMoveTweenEndsAtItsShiftedTarget) {
    engine.AddSubsystem<engine::TweenSystem>();
    GameObject* mover = GameObject::Create("Mover");
    engine::Tween::MoveTo(mover, Vector3{0, 0, 100})
        .Time(1.f)
        .Ease(engine::EaseType::Linear)
        .Start();
    Steps(25);  // about half way
    engine.RequestWorldShift({0, 0, 64});
    Steps(1);
    EXPECT_NEAR(mover->transform().position().z, 50 - 64, 3.f);
    Steps(40);
    EXPECT_NEAR(mover->transform().position().z, 100 - 64, 1e-3f);
}

}  // namespace
}  // namespace physics_test
