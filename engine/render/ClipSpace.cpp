/*
 * Builds the view and projection matrices, clamping degenerate sizes and plane distances so that
 * the projections don't divide by zero.
 */
#include "engine/render/ClipSpace.h"

#include <glm/gtc/matrix_transform.hpp>

namespace engine::clipspace {

Matrix4 View(const Vector3& position, const Quaternion& rotation) {
    // Rotation applies before translation, so the camera turns about its own position.
    const Matrix4 pose = glm::translate(Matrix4(1.f), position) * glm::mat4_cast(rotation);
    return glm::inverse(pose);
}

Matrix4 Perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane) {
    const float fov = Mathf::Clamp(fovYDegrees, 1.f, 179.f) * Mathf::Deg2Rad;
    nearPlane = std::max(nearPlane, 1e-4f);
    farPlane = std::max(farPlane, nearPlane * 1.001f);
    return glm::perspectiveLH_NO(fov, std::max(aspect, 1e-4f), nearPlane, farPlane);
}

Matrix4 Orthographic(float halfHeight, float aspect, float nearPlane, float farPlane) {
    const float h = std::max(halfHeight, 1e-4f), w = h * std::max(aspect, 1e-4f);
    // The far plane is kept apart by a fixed step, not a ratio as in Perspective(), because an
    // orthographic near plane may be zero or negative.
    return glm::orthoLH_NO(-w, w, -h, h, nearPlane, std::max(farPlane, nearPlane + 1e-3f));
}

Matrix4 ScreenPixels(float width, float height) {
    return glm::orthoLH_NO(0.f, std::max(width, 1.f), 0.f, std::max(height, 1.f), -1.f, 1.f);
}

}  // namespace engine::clipspace
