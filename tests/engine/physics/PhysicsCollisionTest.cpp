// Solid contacts: collision enter, fast landings, ignored layers.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::Rigidbody;

TEST_F(PhysicsTest, CollisionEnterNamesTheOtherObjectOnBothSides) {
    GameObject* obstacle = Box("Box005", {0, 1, 10}, {4, 4, 1});
    auto* obstacleLog = obstacle->AddComponent<ContactLog>();
    GameObject* runner = Runner({0, 1, 0}, 30.f, false);
    auto* runnerLog = runner->AddComponent<ContactLog>();
    runner->GetComponent<Rigidbody>()->setVelocity({0, 0, 45});

    Steps(20);
    EXPECT_EQ(runnerLog->collisions, 1);
    EXPECT_EQ(runnerLog->lastCollisionName, "Box005");
    EXPECT_EQ(runnerLog->lastCollision.rigidbody, nullptr);
    EXPECT_NEAR(runnerLog->lastCollision.normal.z, -1.f, 0.05f);  // from the box toward the runner
    EXPECT_NEAR(runnerLog->lastCollision.relativeVelocity.z, -45.f, 1.f);
    EXPECT_EQ(obstacleLog->collisions, 1);
    EXPECT_EQ(obstacleLog->lastCollisionName, "Runner");
    EXPECT_EQ(runnerLog->enters, 0);                    // solid contacts are not trigger contacts
    EXPECT_LT(runner->transform().position().z, 10.f);  // stopped by the box
}

struct Landing {
    const char* name;
    float radius;          // the falling body's size
    float floorThickness;  // the ground box's
};

class FastLandingTest : public PhysicsTest, public ::testing::WithParamInterface<Landing> {};

// Landing at the booster's 160 units/s (and faster) must stop on the floor, not pass through it.
TEST_P(FastLandingTest, StopsOnTheFloor) {
    const Landing l = GetParam();
    Physics::setGravity({0, -80.81f, 0});
    GameObject* ground = Ground(0.f, l.floorThickness);
    auto* groundLog = ground->AddComponent<ContactLog>();
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().setPosition({0, 20, 0});
    ball->AddComponent<engine::SphereCollider>()->setRadius(l.radius);
    auto* rb = ball->AddComponent<Rigidbody>();
    rb->setMass(30);
    for (const float speed : {160.f, 400.f}) {
        SCOPED_TRACE(speed);
        ball->transform().setPosition({0, 20, 0});
        rb->setVelocity({0, -speed, 0});
        Steps(40);
        EXPECT_NEAR(ball->transform().position().y, l.radius, 0.05f);
        EXPECT_NEAR(rb->velocity().y, 0.f, 2.f);
    }
    EXPECT_GE(groundLog->collisions, 1);
}

INSTANTIATE_TEST_SUITE_P(Sizes, FastLandingTest,
                         ::testing::Values(Landing{"RunnerOnSlab", 0.5f, 1.f},
                                           Landing{"RunnerOnThinFloor", 0.5f, 0.1f},
                                           Landing{"SmallBallOnThinFloor", 0.1f, 0.1f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, IgnoredLayersPassThroughEachOther) {
    constexpr int kRunners = 8, kTrack = 9;
    Physics::IgnoreLayerCollision(kRunners, kRunners);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(kRunners, kRunners));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(kRunners, kTrack));
    GameObject* floor = Ground(0.f);
    floor->layer = kTrack;
    GameObject* a = Runner({0, 1, 0}, 30.f);
    GameObject* b = Runner({0, 1, 10}, 30.f);
    a->layer = b->layer = kRunners;
    auto* aLog = a->AddComponent<ContactLog>();
    a->GetComponent<Rigidbody>()->setVelocity({0, 0, 45});

    Steps(30);  // a runs through b
    EXPECT_GT(a->transform().position().z, 15.f);
    EXPECT_NEAR(b->transform().position().z, 10.f, 1e-3f);
    EXPECT_EQ(aLog->lastCollisionName, "Ground");  // it touched the floor, never the other runner
    EXPECT_NEAR(a->transform().position().y, 1.f, 0.05f);

    // Switched on while resting: the pair already known to the broadphase is dropped too.
    Physics::IgnoreLayerCollision(kRunners, kTrack);
    Steps(50);  // a second of free fall: about 4.9 units
    EXPECT_LT(b->transform().position().y, -3.f);
}

// The run's set-up: the runner's solid box sits on a child "Feet" whose layer meets only the floor;
// obstacles on other layers are met by the runner's trigger instead.
TEST_F(PhysicsTest, SolidColliderOnAChildCollidesByItsOwnLayer) {
    constexpr int kFeet = 10, kGround = 11;
    for (int layer = 0; layer < 32; ++layer)
        Physics::IgnoreLayerCollision(kFeet, layer, layer != kGround);
    Ground(0.f)->layer = kGround;
    Box("Box005", {0, 1, 8}, {4, 2, 1});
    GameObject* root = GameObject::Create("Runner");
    root->transform().setPosition({0, 3.5f, 0});
    auto* rb = root->AddComponent<Rigidbody>();
    rb->setMass(30);
    rb->setFreezeRotation(true);
    auto* log = root->AddComponent<ContactLog>();
    GameObject* feet = GameObject::Create("Feet");
    feet->layer = kFeet;
    feet->transform().SetParent(&root->transform(), false);
    feet->transform().setLocalPosition({0, -2.5f, 0});
    feet->AddComponent<engine::BoxCollider>()->setSize({2.4f, 2.f, 2.4f});
    Steps(10);
    EXPECT_NEAR(root->transform().position().y, 3.5f, 0.05f);  // feet stand on the floor
    EXPECT_EQ(log->lastCollisionName, "Ground");

    rb->setVelocity({0, 0, 45});
    Steps(20);
    EXPECT_GT(root->transform().position().z, 12.f);  // through the obstacle's layer
    EXPECT_EQ(log->collisions, 1);
}

TEST_F(PhysicsTest, IgnoredLayersGetNoTriggerContacts) {
    GameObject* coin = Box("Coin", {0, 1, 10}, {2, 2, 1}, true, "Coin");
    coin->layer = 3;
    GameObject* runner = Runner({0, 1, 0}, 30.f, false);
    runner->layer = 4;
    auto* log = runner->AddComponent<ContactLog>();
    Physics::IgnoreLayerCollision(3, 4);
    runner->GetComponent<Rigidbody>()->setVelocity({0, 0, 45});
    Steps(20);
    EXPECT_EQ(log->enters, 0);

    // A new layer on the (unmoved) coin counts from the next step.
    coin->layer = 5;
    runner->transform().setPosition({0, 1, 0});
    Steps(20);
    EXPECT_EQ(log->enters, 1);

    engine::ScopedMemoryLog errors;
    Physics::IgnoreLayerCollision(3, 32);  // no such layer
    EXPECT_TRUE(errors->Contains(engine::LogLevel::Error, "layers"));
}

TEST_F(PhysicsTest, RemovedRigidbodyTurnsItsRunnerStaticAtTheFinish) {
    Ground(0.f);
    GameObject* runner = Runner({0, 1, 0}, 30.f);
    auto* rb = runner->GetComponent<Rigidbody>();
    rb->setVelocity({0, 0, 45});
    Steps(5);
    Destroy(rb);
    Steps(1);
    const Vector3 at = runner->transform().position();
    Steps(10);
    EXPECT_EQ(runner->transform().position(), at);
}

}  // namespace
}  // namespace physics_test
