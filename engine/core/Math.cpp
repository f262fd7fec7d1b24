/*
 * Builds rotations from angles or directions and reads the angles back. Euler and EulerAngles must
 * keep the same y, x, z product, or a round trip would change the rotation.
 */
#include "engine/core/Math.h"

namespace engine {

// The axis may have any length but zero, which cannot be normalized.
Quaternion AngleAxis(float degrees, const Vector3& axis) {
    return glm::angleAxis(degrees * Mathf::Deg2Rad, glm::normalize(axis));
}

Quaternion Euler(const Vector3& d) {
    return AngleAxis(d.y, Vec3::up) * AngleAxis(d.x, Vec3::right) * AngleAxis(d.z, Vec3::forward);
}

namespace {
float Wrap360(float deg) {
    // fmod keeps the sign, so -90 becomes 270; results a hair under 360 snap to 0.
    float w = std::fmod(deg, 360.f);
    if (w < 0) w += 360.f;
    if (w >= 360.f - 1e-4f) w = 0.f;
    return w;
}
}  // namespace

Vector3 EulerAngles(const Quaternion& qIn) {
    // Decompose R = Ry(yaw) * Rx(pitch) * Rz(roll). With that order the matrix entry m[2][1]
    // (row 1, column 2 in math notation) is -sin(pitch).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(qIn));
    // glm is column-major: m[col][row].
    const float sp = -m[2][1];
    float pitch, yaw, roll;
    // Looking straight up or down, yaw and roll turn about the same axis, so yaw takes the whole
    // turn and roll is 0.
    if (std::fabs(sp) > 0.99999f) {
        pitch = std::copysign(90.f, sp);
        yaw = std::atan2(-m[0][2], m[0][0]) * Mathf::Rad2Deg;
        roll = 0.f;
    } else {
        pitch = std::asin(std::clamp(sp, -1.f, 1.f)) * Mathf::Rad2Deg;
        yaw = std::atan2(m[2][0], m[2][2]) * Mathf::Rad2Deg;
        roll = std::atan2(m[0][1], m[1][1]) * Mathf::Rad2Deg;
    }
    return {Wrap360(pitch), Wrap360(yaw), Wrap360(roll)};
}

Quaternion LookRotation(const Vector3& forward, const Vector3& up) {
    const float len = glm::length(forward);
    if (len < 1e-6f) return kIdentity;
    const Vector3 f = forward / len;
    Vector3 r = glm::cross(up, f);
    // Here up is parallel to forward and gives no right vector, so another axis stands in.
    if (glm::length(r) < 1e-6f) r = glm::cross(Vec3::forward, f);
    if (glm::length(r) < 1e-6f) r = Vec3::right;
    r = glm::normalize(r);
    const Vector3 u = glm::cross(f, r);
    glm::mat3 m;
    m[0] = r;
    m[1] = u;
    m[2] = f;
    return glm::normalize(glm::quat_cast(m));
}

Quaternion Slerp(const Quaternion& a, const Quaternion& b, float t) {
    return glm::slerp(a, b, Mathf::Clamp01(t));
}

}  // namespace engine
