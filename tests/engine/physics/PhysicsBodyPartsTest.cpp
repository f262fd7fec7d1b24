// Rigid bodies made of several parts, kinematic bodies, and a world that joins existing objects.
#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::Rigidbody;

// Adds a collider but no Rigidbody, so the part belongs to the body on its parent.
GameObject* Part(GameObject* parent, const char* name, const Vector3& local, bool trigger) {
    GameObject* o = GameObject::Create(name);
    o->transform().SetParent(&parent->transform(), false);
    o->transform().setLocalPosition(local);
    auto* box = o->AddComponent<engine::BoxCollider>();
    box->setIsTrigger(trigger);
    return o;
}

// Contacts and rays name the very part that was touched, not just the body.
TEST_F(PhysicsTest, ContactsAndRaysNameThePartOfAMultiPartBody) {
    GameObject* cart = GameObject::Create("Cart");
    auto* rb = cart->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    rb->setFreezeRotation(true);
    Part(cart, "Left", {-3, 0, 0}, false);
    Part(cart, "Right", {3, 0, 0}, false);
    Part(cart, "Sensor", {0, 0, 0}, true);
    GameObject* gate = Box("Gate", {3, 0, 10}, {1, 1, 1}, true);  // only in Right's path
    auto* gateLog = gate->AddComponent<ContactLog>();
    // 40 steps of 0.02 s at 20 units/s carry the cart 16 units, right through the gate at z = 10.
    // The gate is a trigger, so it doesn't stop the cart.
    rb->setVelocity({0, 0, 20});

    Steps(40);
    ASSERT_EQ(gateLog->entered.size(), 1u);
    EXPECT_EQ(gateLog->entered[0], "Right");

    engine::RaycastHit hit;
    // The cart has moved, so the rays start from where it is now: 5 units above each part,
    // pointing down.
    const Vector3 at = cart->transform().position();
    ASSERT_TRUE(Physics::Raycast(at + Vector3{-3, 5, 0}, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.gameObject->name, "Left");
    // The hit object is the child, but the body is the one on the cart.
    EXPECT_EQ(hit.rigidbody, rb);
    ASSERT_TRUE(Physics::Raycast(at + Vector3{3, 5, 0}, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.gameObject->name, "Right");
}

// A part moved relative to its body (the runner's model easing between lanes) is followed.
TEST_F(PhysicsTest, PartMovedWithinTheBodyIsFollowed) {
    GameObject* root = GameObject::Create("Runner");
    auto* rb = root->AddComponent<Rigidbody>();
    rb->setUseGravity(false);
    GameObject* body = Part(root, "Body", {0, 0, 0}, true);
    Box("LaneCoin", {11, 0, 0}, {1, 1, 1}, true, "Coin")->AddComponent<ContactLog>();
    // The log sits on the root while the collider is on the child: trigger calls reach the object
    // that holds the body.
    auto* log = root->AddComponent<ContactLog>();
    // Shows first that there is no contact at a distance of 11, so the later enter can only come
    // from the move.
    Steps(2);
    EXPECT_EQ(log->enters, 0);
    // Moves only the child; the root's transform is not touched.
    body->transform().setPosition({11, 0, 0});
    Steps(2);
    EXPECT_EQ(log->enters, 1);
    EXPECT_NEAR(root->transform().position().x, 0.f, 1e-5f);  // the body itself stayed
}

TEST_F(PhysicsTest, KinematicBodyFollowsItsTransformAndReportsTriggers) {
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().setPosition({0, 0, 5});
    ball->AddComponent<engine::SphereCollider>();
    auto* ballBody = ball->AddComponent<Rigidbody>();
    ballBody->setUseGravity(false);
    GameObject* pusher = Box("Pusher", {0, 0, 0}, {2, 2, 1});
    auto* kin = pusher->AddComponent<Rigidbody>();
    // A kinematic body is moved by its transform, so neither gravity nor the ball's push shifts
    // it.
    kin->setIsKinematic(true);
    GameObject* coin = Box("Coin", {5, 0, 0}, {1, 1, 1}, true);
    auto* coinLog = coin->AddComponent<ContactLog>();

    for (int i = 1; i <= 20; ++i) {  // 10 units/s toward the ball
        // 0.2 units in each 0.02 s step, ending at 0.2 * 20 = 4. Working from the index keeps
        // rounding from adding up.
        pusher->transform().setPosition({0, 0, 0.2f * static_cast<float>(i)});
        Steps(1);
    }
    EXPECT_NEAR(pusher->transform().position().z, 4.f, 1e-5f);  // physics never moves it
    EXPECT_GT(ball->transform().position().z, 5.f);             // but it pushes
    EXPECT_GT(ballBody->velocity().z, 0.f);

    pusher->transform().setPosition({5, 0, 0});  // onto the coin
    Steps(2);
    EXPECT_EQ(coinLog->enters, 1);
    kin->AddForce({0, 1000, 0});  // ignored
    Steps(1);
    // Compared exactly, since the position must be the very value that was set, not one close to
    // it.
    EXPECT_EQ(pusher->transform().position(), (Vector3{5, 0, 0}));
}

// A plain TEST, because the PhysicsTest fixture adds its world before the test body can create an
// object.
TEST(PhysicsLateWorldTest, WorldAddedAfterTheObjectsTakesThemIn) {
    engine::Engine engine;
    GameObject* ground = GameObject::Create("Ground");
    ground->AddComponent<engine::BoxCollider>()->setSize({10, 1, 10});
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().setPosition({0, 3, 0});
    ball->AddComponent<engine::SphereCollider>();
    ball->AddComponent<Rigidbody>();
    engine.AddSubsystem<engine::PhysicsWorld>();
    // Two seconds. The fall of 2 units takes about 0.64 s, which leaves the rest for settling.
    for (int i = 0; i < 100; ++i) engine.RunFrame(0.02f);
    // The ground is 1 thick and centred at 0, so its top is at 0.5; the ball's radius of 0.5 puts
    // its centre at 1.
    EXPECT_NEAR(ball->transform().position().y, 1.f, 0.05f);  // resting on the ground's top
}

TEST_F(PhysicsTest, DeactivatedBodyPausesAndResumesWithItsVelocity) {
    GameObject* o = Runner({0, 0, 0}, 30.f, false);
    auto* rb = o->GetComponent<Rigidbody>();
    rb->setVelocity({0, 0, 10});
    Steps(5);
    o->SetActive(false);
    // Read after the switch-off, as the base for both the paused check and the resumed one.
    const float z = o->transform().position().z;
    Steps(5);
    EXPECT_FALSE(rb->isSimulated());
    EXPECT_EQ(o->transform().position().z, z);
    o->SetActive(true);
    Steps(5);
    // Five steps at 10 units/s are 1 unit. The velocity is not set again, so it must have survived
    // the pause; had the paused steps counted too, the distance would be 2.
    EXPECT_NEAR(o->transform().position().z, z + 10.f * 5 * kStep, 1e-3f);
}

}  // namespace
}  // namespace physics_test
