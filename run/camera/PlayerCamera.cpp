#include "run/camera/PlayerCamera.h"

#include "engine/core/Time.h"

namespace {

// Normalised linear interpolation of rotations (the short way round), t clamped to [0, 1].
engine::Quaternion Nlerp(engine::Quaternion a, const engine::Quaternion& b, float t) {
    t = engine::Mathf::Clamp01(t);
    if (glm::dot(a, b) < 0) a = -a;
    return glm::normalize(a * (1.f - t) + b * t);
}

}  // namespace

void PlayerCamera::Update() {
    if (!target) return;
    const engine::Vector3 toTarget = target->transform().position() - transform().position();
    if (glm::dot(toTarget, toTarget) < 1e-12f) return;  // on top of the target: no direction
    const engine::Quaternion look = engine::LookRotation(toTarget, engine::Vec3::up);
    transform().setRotation(
        Nlerp(transform().rotation(), look, smooth1 * engine::Time::deltaTime()));
}
