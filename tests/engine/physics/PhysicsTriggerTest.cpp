// Trigger contacts: counts over crossings at the run's speeds, and the ends of contacts.
#include <cmath>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Rigidbody;

struct Crossing {
    float speed;
    float depth;  // the trigger's extent along the run
};

class TriggerCrossingTest : public PhysicsTest, public ::testing::WithParamInterface<Crossing> {};

// A runner crosses a trigger at a constant speed: one enter, one exit, and a stay for every step in
// between, on both sides of the contact.
TEST_P(TriggerCrossingTest, EntersOnceStaysPerStepExitsOnce) {
    const Crossing c = GetParam();
    GameObject* trigger = Box("nextChanger", {0, 1, 30}, {22, 4, c.depth}, /*trigger=*/true);
    auto* triggerLog = trigger->AddComponent<ContactLog>();
    GameObject* runner = Runner({0, 1, 0}, 30.f, /*gravity=*/false);
    auto* runnerLog = runner->AddComponent<ContactLog>();
    runner->GetComponent<Rigidbody>()->setVelocity({0, 0, c.speed});

    const int steps = static_cast<int>(std::ceil((60.f + c.depth) / (c.speed * kStep))) + 2;
    Steps(steps);

    EXPECT_EQ(runnerLog->enters, 1);
    EXPECT_EQ(runnerLog->exits, 1);
    ASSERT_EQ(runnerLog->entered.size(), 1u);
    EXPECT_EQ(runnerLog->entered[0], "nextChanger");
    // Overlap lasts (depth + runner thickness) / speed; the stays are the steps after the enter.
    const float overlapSteps = (c.depth + 1.f) / (c.speed * kStep);
    EXPECT_GE(runnerLog->stays, static_cast<int>(std::floor(overlapSteps)) - 1);
    EXPECT_LE(runnerLog->stays, static_cast<int>(std::ceil(overlapSteps)));
    EXPECT_EQ(triggerLog->enters, 1);
    EXPECT_EQ(triggerLog->stays, runnerLog->stays);
    EXPECT_EQ(triggerLog->exits, 1);
}

INSTANTIATE_TEST_SUITE_P(RunSpeeds, TriggerCrossingTest,
                         ::testing::Values(Crossing{45, 0.2f}, Crossing{80, 0.2f},
                                           Crossing{160, 0.2f}, Crossing{45, 20.f},
                                           Crossing{80, 20.f}, Crossing{160, 20.f}),
                         [](const auto& info) {
                             return "Speed" + std::to_string(static_cast<int>(info.param.speed)) +
                                    (info.param.depth < 1 ? "ThinPlane" : "DeepVolume");
                         });

// A body much thinner than its travel per sub-step is swept, so it cannot skip a thin trigger.
TEST_F(PhysicsTest, SmallFastBodyIsSweptThroughAThinTrigger) {
    GameObject* trigger = Box("Coin", {0, 1, 30}, {2, 2, 0.1f}, true, "Coin");
    auto* triggerLog = trigger->AddComponent<ContactLog>();
    GameObject* pellet = GameObject::Create("Pellet");
    pellet->transform().setPosition({0, 1, 0});
    pellet->AddComponent<engine::SphereCollider>()->setRadius(0.05f);
    auto* rb = pellet->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setVelocity({0, 0, 160});

    Steps(20);
    EXPECT_EQ(triggerLog->enters, 1);
    EXPECT_EQ(triggerLog->exits, 1);
}

class TriggerEndTest : public PhysicsTest {
  protected:
    void SetUp() override {
        water = Box("Swim", {0, 1, 0}, {10, 10, 10}, true);
        waterLog = water->AddComponent<ContactLog>();
        runner = Runner({0, 1, 0}, 30.f, false);
        runnerLog = runner->AddComponent<ContactLog>();
        Steps(3);
        ASSERT_EQ(runnerLog->enters, 1);
        ASSERT_EQ(runnerLog->stays, 2);
    }
    GameObject* water = nullptr;
    GameObject* runner = nullptr;
    ContactLog* waterLog = nullptr;
    ContactLog* runnerLog = nullptr;
};

TEST_F(TriggerEndTest, DeactivatingTheTriggerEndsTheContactWithAnExit) {
    water->SetActive(false);
    Steps(3);
    EXPECT_EQ(runnerLog->exits, 1);
    EXPECT_EQ(runnerLog->stays, 2);
    EXPECT_EQ(waterLog->exits, 0);  // its behaviours went inactive with it

    water->SetActive(true);  // a coin coming back: a fresh contact
    Steps(1);
    EXPECT_EQ(runnerLog->enters, 2);
}

TEST_F(TriggerEndTest, DeactivatingTheRunnerTellsTheTrigger) {
    runner->SetActive(false);
    Steps(2);
    EXPECT_EQ(waterLog->exits, 1);
    EXPECT_EQ(runnerLog->exits, 0);
}

TEST_F(TriggerEndTest, DisablingTheColliderEndsTheContactForBothSides) {
    water->GetComponent<engine::BoxCollider>()->setEnabled(false);
    Steps(2);
    EXPECT_EQ(runnerLog->exits, 1);
    EXPECT_EQ(waterLog->exits, 1);
    EXPECT_FALSE(water->GetComponent<engine::BoxCollider>()->isSimulated());
}

TEST_F(TriggerEndTest, DestroyingTheTriggerDropsTheContactSilently) {
    Destroy(water);
    Steps(3);  // the frame's step still sees it; it goes at the end of that frame
    EXPECT_EQ(runnerLog->exits, 0);
    EXPECT_EQ(runnerLog->stays, 3);
}

// Deactivating the trigger from inside its own enter call (the "nextChanger" does this) neither
// breaks the step nor reports anything more for it before its exit.
TEST_F(PhysicsTest, TriggerDeactivatedDuringItsEnterExitsNextStep) {
    struct DeactivateOnEnter final : engine::Behaviour {
        void OnTriggerEnter(engine::Collider& other) override {
            other.gameObject().SetActive(false);
        }
    };
    GameObject* changer = Box("nextChanger", {0, 1, 5}, {22, 4, 3}, true);
    auto* changerLog = changer->AddComponent<ContactLog>();
    GameObject* runner = Runner({0, 1, 0}, 30.f, false);
    runner->AddComponent<DeactivateOnEnter>();
    auto* runnerLog = runner->AddComponent<ContactLog>();
    runner->GetComponent<Rigidbody>()->setVelocity({0, 0, 45});

    Steps(20);
    EXPECT_EQ(runnerLog->enters, 1);
    EXPECT_EQ(runnerLog->stays, 0);
    EXPECT_EQ(runnerLog->exits, 1);
    EXPECT_FALSE(changer->activeSelf());
    EXPECT_LE(changerLog->enters, 1);
}

// A trigger collider on a child of the rigid body reports to the child's and the body's behaviours.
TEST_F(PhysicsTest, ChildColliderReportsToItsObjectAndToTheBodyObject) {
    GameObject* coin = Box("Coin", {0, 1, 10}, {1, 1, 1}, true, "Coin");
    GameObject* root = GameObject::Create("RunnerRoot");
    auto* rb = root->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setFreezeRotation(true);
    auto* rootLog = root->AddComponent<ContactLog>();
    GameObject* body = GameObject::Create("myplayer");
    body->transform().SetParent(&root->transform(), false);
    body->transform().setLocalPosition({0, 1, 0});
    body->AddComponent<engine::CapsuleCollider>()->setIsTrigger(true);
    auto* bodyLog = body->AddComponent<ContactLog>();
    rb->setVelocity({0, 0, 45});

    Steps(30);
    EXPECT_EQ(rootLog->enters, 1);
    EXPECT_EQ(bodyLog->enters, 1);
    EXPECT_EQ(rootLog->exits, 1);
    ASSERT_FALSE(rootLog->entered.empty());
    EXPECT_EQ(rootLog->entered[0], "Coin");
    EXPECT_EQ(coin->GetComponent<engine::BoxCollider>()->attachedRigidbody(), nullptr);
    EXPECT_EQ(body->GetComponent<engine::CapsuleCollider>()->attachedRigidbody(), rb);
}

TEST_F(PhysicsTest, StaticCollidersNeverReportContactsToEachOther) {
    GameObject* a = Box("A", {0, 0, 0}, {2, 2, 2}, true);
    auto* aLog = a->AddComponent<ContactLog>();
    Box("B", {0.5f, 0, 0}, {2, 2, 2});
    Steps(5);
    EXPECT_EQ(aLog->enters, 0);
}

}  // namespace
}  // namespace physics_test
