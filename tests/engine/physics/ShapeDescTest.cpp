// The plain shape description: scaling and the inside test that ray casts rely on.
#include <gtest/gtest.h>

#include "engine/physics/ShapeDesc.h"

namespace {

using engine::ShapeDesc;
using engine::Vector3;

ShapeDesc Capsule(float radius, float height, int axis) {
    ShapeDesc d;
    d.kind = ShapeDesc::Kind::Capsule;
    d.radius = radius;
    d.height = height;
    d.direction = axis;
    return d;
}

TEST(ShapeDescTest, CapsuleContainsItsSegmentAndCapsOnly) {
    const ShapeDesc c = Capsule(0.5f, 3.f, 2);  // along z, inner segment z in [-1, 1]
    struct Case {
        Vector3 p;
        bool inside;
    } cases[] = {
        {{0, 0, 0}, true},          {{0, 0, 1.49f}, true},    {{0, 0, 1.51f}, false},
        {{0.49f, 0, 0}, true},      {{0.51f, 0, 0}, false},   {{0.35f, 0.35f, 1.f}, true},
        {{0.4f, 0.4f, 1.f}, false}, {{0, 0.49f, -1.f}, true},
    };
    for (const auto& k : cases)
        EXPECT_EQ(c.Contains(k.p), k.inside) << k.p.x << "," << k.p.y << "," << k.p.z;
}

TEST(ShapeDescTest, ScalingFollowsTheAxesAndNeverCollapses) {
    ShapeDesc box;
    box.size = {2, 1, 4};
    EXPECT_EQ(box.Scaled({1, -2, 0.5f}).size, (Vector3{2, 2, 2}));
    EXPECT_EQ(box.Scaled({0, 1, 1}).size.x, ShapeDesc::kMinDimension);

    const ShapeDesc c = Capsule(0.5f, 2.f, 1).Scaled({3, 2, 1});
    EXPECT_FLOAT_EQ(c.height, 4.f);   // along its own axis
    EXPECT_FLOAT_EQ(c.radius, 1.5f);  // the larger of the other two

    ShapeDesc bad = Capsule(-1.f, 2.f, 7);
    bad = bad.Sanitized();
    EXPECT_FLOAT_EQ(bad.radius, 1.f);
    EXPECT_EQ(bad.direction, 1);
}

}  // namespace
