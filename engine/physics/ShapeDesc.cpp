/*
 * Scales, cleans up and measures a box, sphere or capsule. Scaling ends with the clean-up, so its
 * result has finite, positive dimensions, while the point test and the extents use the fields as
 * stored. Bad numbers are replaced without a report.
 */
#include "engine/physics/ShapeDesc.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// The sign is dropped, so -2 becomes 2; NaN, infinity and 0 end up as 0.001.
float SafeDimension(float v) {
    if (!std::isfinite(v)) return ShapeDesc::kMinDimension;
    return std::max(std::fabs(v), ShapeDesc::kMinDimension);
}
int CapsuleAxis(int direction) {
    return (direction >= 0 && direction <= 2) ? direction : 1;
}
}  // namespace

ShapeDesc ShapeDesc::Scaled(const Vector3& scale) const {
    const Vector3 s{std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)};
    ShapeDesc out = *this;
    switch (kind) {
        case Kind::Box:
            out.size = size * s;
            break;
        case Kind::Sphere:
            out.radius = radius * std::max({s.x, s.y, s.z});
            break;
        case Kind::Capsule: {
            const int axis = CapsuleAxis(direction);
            out.height = height * s[axis];
            // The modulo picks the two axes across the capsule: with direction 1 and scale (1, 3,
            // 2), height 2 becomes 6 and radius 0.5 becomes 1.
            out.radius = radius * std::max(s[(axis + 1) % 3], s[(axis + 2) % 3]);
            break;
        }
    }
    return out.Sanitized();
}

ShapeDesc ShapeDesc::Sanitized() const {
    ShapeDesc out = *this;
    out.size = {SafeDimension(size.x), SafeDimension(size.y), SafeDimension(size.z)};
    out.radius = SafeDimension(radius);
    out.height = SafeDimension(height);
    out.direction = CapsuleAxis(direction);
    return out;
}

bool ShapeDesc::Contains(const Vector3& p) const {
    switch (kind) {
        case Kind::Box: {
            const Vector3 h = size * 0.5f;
            return std::fabs(p.x) <= h.x && std::fabs(p.y) <= h.y && std::fabs(p.z) <= h.z;
        }
        case Kind::Sphere:
            return glm::dot(p, p) <= radius * radius;
        case Kind::Capsule: {
            // Distance from the point to the capsule's inner segment.
            const int axis = CapsuleAxis(direction);
            // Height 2 and radius 0.5 give 0.5; a height below the diameter gives 0, and the
            // capsule is tested as a sphere.
            const float halfSegment = std::max(0.f, height * 0.5f - radius);
            Vector3 q{0, 0, 0};
            q[axis] = std::clamp(p[axis], -halfSegment, halfSegment);
            const Vector3 d = p - q;
            return glm::dot(d, d) <= radius * radius;
        }
    }
    return false;
}

Vector3 ShapeDesc::HalfExtents() const {
    switch (kind) {
        case Kind::Box:
            return size * 0.5f;
        case Kind::Sphere:
            return Vector3{radius};
        case Kind::Capsule: {
            Vector3 h{radius};
            // A capsule shorter than its diameter still reaches a full radius along its axis, as
            // in Contains.
            h[CapsuleAxis(direction)] = std::max(radius, height * 0.5f);
            return h;
        }
    }
    return Vector3{0};
}

}  // namespace engine
