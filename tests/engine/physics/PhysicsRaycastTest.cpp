// Ray casts: ground probes, layers, rays from inside a collider, moved segments, bad input.
#include <cmath>
#include <limits>

#include "PhysicsFixture.h"

namespace physics_test {
namespace {

using engine::Physics;
using engine::RaycastHit;

// The runner's ground probe: a ray of length 4 straight down.
TEST_F(PhysicsTest, GroundProbeOfLengthFourFindsGroundThreeBelowButNotFive) {
    // The boxes stand 20 apart in x and are 10 wide, so the first probe passes over Near alone and
    // the later ones over Far alone.
    Box("Near", {0, -3.5f, 0}, {10, 1, 10}, false, "Ground");  // top face 3 below the origin
    Box("Far", {20, -5.5f, 0}, {10, 1, 10}, false, "Ground");  // top face 5 below

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, -1, 0}, hit, 4.f));
    EXPECT_EQ(hit.collider->tag(), "Ground");
    EXPECT_EQ(hit.gameObject->name, "Near");
    EXPECT_NEAR(hit.distance, 3.f, 1e-3f);
    EXPECT_NEAR(hit.point.y, -3.f, 1e-3f);
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);

    // Length alone decides here: 4 units end at y -4, one short of the top face at -5, and 6 units
    // go one past it.
    EXPECT_FALSE(Physics::Raycast({20, 0, 0}, {0, -1, 0}, hit, 4.f));
    EXPECT_TRUE(Physics::Raycast({20, 0, 0}, {0, -1, 0}, hit, 6.f));
}

// The ray starts at the runner's own position, so the runner's collider must not be reported;
// otherwise it would hide the ground one unit below. The wider tolerance of 0.05 leaves room for
// the runner to settle during the five steps.
TEST_F(PhysicsTest, RayFromInsideTheRunnerSeesTheGroundBelowIt) {
    Ground(0.f);
    GameObject* runner = Runner({0, 1, 0});
    Steps(5);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runner->transform().position(), {0, -1, 0}, hit, 4.f));
    EXPECT_EQ(hit.gameObject->name, "Ground");
    EXPECT_NEAR(hit.distance, 1.f, 0.05f);
}

// One ray along z meets three boxes in a row, and each narrower mask removes the front one. A
// layer is a bit index: ~(1 << 9) drops just the pickup, and 1 << 0 keeps just Far, whose layer is
// left at its default. Far is centred at z 10 and 1 deep, hence the distance 9.5.
TEST_F(PhysicsTest, RayHitsTheNearestColliderInTheLayerMask) {
    GameObject* near = Box("Near", {0, 0, 5}, {2, 2, 1});
    near->layer = 8;
    Box("Far", {0, 0, 10}, {2, 2, 1});
    GameObject* trigger = Box("Pickup", {0, 0, 2}, {2, 2, 1}, true);
    trigger->layer = 9;

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f));
    EXPECT_EQ(hit.gameObject->name, "Pickup");  // triggers are hit by default
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, ~(1 << 9)));
    EXPECT_EQ(hit.gameObject->name, "Near");
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 100.f, 1 << 0));
    EXPECT_EQ(hit.gameObject->name, "Far");
    EXPECT_NEAR(hit.distance, 9.5f, 1e-3f);
}

// A whole segment (a parent with many colliders) is moved ahead; rays find it where it now stands,
// before and after the next physics step.
TEST_F(PhysicsTest, MovedStaticSegmentIsHitWhereItNowStands) {
    GameObject* segment = GameObject::Create("Segment");
    for (int i = 0; i < 40; ++i) {
        GameObject* piece = Box("Piece", {0, 0, 0}, {2, 1, 2}, i % 4 == 0, i == 7 ? "Ground" : "");
        piece->transform().SetParent(&segment->transform(), false);
        // Five columns by eight rows, 3 apart. For i = 7 that is 7 % 5 = 2 and 7 / 5 = 1, so (6,
        // 0, 3); 7 % 4 is 3, so this piece is solid.
        piece->transform().setLocalPosition(
            {static_cast<float>(i % 5) * 3.f, 0, static_cast<float>(i / 5) * 3.f});
    }
    Steps(1);
    RaycastHit hit;
    const Vector3 above7{6, 5, 3};  // piece 7 is at local (6, 0, 3)
    ASSERT_TRUE(Physics::Raycast(above7, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.collider->tag(), "Ground");

    // No step runs between this move and the next two rays, so the cast itself has to take in the
    // new position of the parent and pass it on to the pieces.
    segment->transform().setPosition({0, 0, 400});
    EXPECT_FALSE(Physics::Raycast(above7, {0, -1, 0}, hit, 10.f));
    ASSERT_TRUE(Physics::Raycast(above7 + Vector3{0, 0, 400}, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.collider->tag(), "Ground");
    EXPECT_NEAR(hit.point.y, 0.5f, 1e-3f);
    Steps(1);
    ASSERT_TRUE(Physics::Raycast(above7 + Vector3{0, 0, 400}, {0, -1, 0}, hit, 10.f));
    EXPECT_EQ(hit.collider->tag(), "Ground");
}

TEST_F(PhysicsTest, DeactivatedColliderIsNotHitAndBadRaysMissQuietly) {
    GameObject* box = Box("Box", {0, 0, 5}, {2, 2, 2});
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // Switching the object off must show in the very next ray, without a step in between.
    box->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    // The box is back in the ray's way, so each miss below comes from the bad argument and not
    // from an empty scene.
    box->SetActive(true);

    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 0}, hit));        // no direction
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {nan, 0, 1}, hit));      // garbage direction
    EXPECT_FALSE(Physics::Raycast({nan, 0, 0}, {0, 0, 1}, hit));      // garbage origin
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, -1.f));  // negative length
    // Comparisons such as nan < 0 are false, so a check for negative lengths alone would let this
    // one through.
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, nan));
    // The distance is in world units, not in multiples of the direction's length: the near face is
    // at z 4, and the answer is 4, not 4 / 7.
    EXPECT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 7}, hit));  // unnormalised is fine
    EXPECT_NEAR(hit.distance, 4.f, 1e-3f);
}

// The return value tells whether the ray met an object, not whether a behaviour handled the call.
// With the log disabled the third dispatch still returns true, but the count stays at the one call
// from the first. The second ray, at x 10, passes the button, which ends at x 2.
TEST_F(PhysicsTest, MouseDownGoesToTheObjectUnderTheRay) {
    GameObject* button = Box("PlayButton", {0, 0, 10}, {4, 2, 0.5f});
    auto* log = button->AddComponent<ContactLog>();
    EXPECT_TRUE(physics.DispatchMouseDown(engine::Ray{{0, 0, 0}, {0, 0, 1}}));
    EXPECT_FALSE(physics.DispatchMouseDown(engine::Ray{{10, 0, 0}, {0, 0, 1}}));
    log->setEnabled(false);
    EXPECT_TRUE(physics.DispatchMouseDown(engine::Ray{{0, 0, 0}, {0, 0, 1}}));
    EXPECT_EQ(log->mouseDowns, 1);
}

TEST(PhysicsWithoutWorldTest, FacadeLogsAndMissesWithoutAWorld) {
    engine::Engine engine;
    // Must exist before the cast, or the error would be logged with nothing here to capture it.
    engine::ScopedMemoryLog log;
    engine::RaycastHit hit;
    EXPECT_FALSE(engine::Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "PhysicsWorld"));
    EXPECT_EQ(engine::Physics::gravity(), engine::Physics::kDefaultGravity);
}

}  // namespace
}  // namespace physics_test
