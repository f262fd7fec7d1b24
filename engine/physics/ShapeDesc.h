// ShapeDesc — the plain geometry of a collider: a box, a sphere or a capsule, centred on the
// origin.
//
// Colliders describe themselves with one of these (in their object's unscaled local space); the
// physics world scales it by the object's world scale and builds the physics engine's shape from
// it. It also answers "is this point inside?", which ray casts use to skip the collider they start
// in.
#pragma once

#include "engine/core/Math.h"

namespace engine {

struct ShapeDesc {
    enum class Kind { Box, Sphere, Capsule };

    Kind kind = Kind::Box;
    Vector3 size{1, 1, 1};  // box: full edge lengths
    float radius = 0.5f;    // sphere and capsule
    float height = 2.f;     // capsule: end to end, caps included
    int direction = 1;      // capsule axis: 0 = x, 1 = y, 2 = z

    // Dimensions below this are raised to it, so that a zero-sized collider stays a valid shape.
    static constexpr float kMinDimension = 1e-3f;

    // The shape under a (possibly negative or non-uniform) scale. Spheres take the largest scale
    // component; capsules scale their length by the axis component and their radius by the larger
    // of the other two, which is exact for the uniform scales the game uses.
    ShapeDesc Scaled(const Vector3& scale) const;
    // The same shape with every dimension made finite, positive and at least kMinDimension.
    ShapeDesc Sanitized() const;
    // Whether `p` (in the shape's own space) lies inside or on the surface.
    bool Contains(const Vector3& p) const;
    // Half the extents of the axis-aligned box around the shape.
    Vector3 HalfExtents() const;
};

}  // namespace engine
