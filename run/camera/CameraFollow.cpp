/*
 * Moves a follow camera in LateUpdate, with a coroutine that takes over the position for a short
 * shake. The two share the transform, posCamera and the shake flag: while shake is set, LateUpdate
 * leaves a target past the start to the routine. Reset and ActiveShake stop a running routine
 * first, so two never add jitter at once.
 */
#include "run/camera/CameraFollow.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"

using engine::Mathf::Clamp01;
using engine::Mathf::Lerp;

void CameraFollow::Awake() {
    instace = this;
}

void CameraFollow::OnDestroy() {
    // A newer camera may already have taken instace in its Awake, so only the current holder
    // clears it.
    if (instace.get() == this) instace.reset();
}

void CameraFollow::setPitch() {
    const engine::Vector3 e = transform().eulerAngles();
    transform().setEulerAngles({angle, e.y, e.z});
}

void CameraFollow::LateUpdate() {
    if (!target) return;
    const float dt = engine::Time::deltaTime();
    // At dt = 0.02 this closes a tenth of the gap; the clamp keeps a frame longer than 0.2 s from
    // overshooting.
    const float k = Clamp01(5.f * dt);
    const engine::Vector3 goal = target->transform().position();
    posCamera = transform().position();

    if (goal.z < 0) {
        // The target has not reached the start yet: wait centred at the rest distance.
        posCamera = {Lerp(posCamera.x, 0.f, k), Lerp(posCamera.y, height, k), distance};
        transform().setPosition(posCamera);
        setPitch();
        return;
    }
    if (shake) return;  // the shake routine owns the position meanwhile

    posCamera = {Lerp(posCamera.x, goal.x, k), Lerp(posCamera.y, goal.y + height, k),
                 goal.z + distance};
    transform().setPosition(posCamera);
    // Euler angles wrap at 360, so each angle eases along the short way round.
    const engine::Vector3 e = transform().eulerAngles();
    const float turn = Clamp01(dt);
    angleCam = {angle, engine::Mathf::LerpAngle(e.y, 0.f, turn), e.z};
    transform().setEulerAngles({engine::Mathf::LerpAngle(e.x, angleCam.x, turn),
                                engine::Mathf::LerpAngle(e.y, angleCam.y, turn),
                                engine::Mathf::LerpAngle(e.z, angleCam.z, turn)});
}

void CameraFollow::Reset() {
    if (shakeId_) StopCoroutine(shakeId_);
    // A stopped routine does not reach its own closing lines, so id and flag are cleared here;
    // with shake left set, LateUpdate would stop following.
    shakeId_ = 0;
    shake = false;
    transform().setPosition({0, height, distance});
    setPitch();
}

void CameraFollow::ActiveShake() {
    if (shakeId_) StopCoroutine(shakeId_);
    shake = true;
    shakeId_ = StartCoroutine(shakeRoutine());
}

engine::Coroutine CameraFollow::shakeRoutine() {
    // The jitter accumulates: each frame adds a small random step to the sideways position.
    for (float elapsed = 0; elapsed < 0.2f; elapsed += engine::Time::smoothDeltaTime()) {
        if (target) {
            const engine::Vector3 goal = target->transform().position();
            posCamera = transform().position();
            posCamera = {posCamera.x + engine::Random::Range(-0.05f, 0.05f), goal.y + height,
                         goal.z + distance};
            transform().setPosition(posCamera);
        }
        co_await engine::NextFrame();
    }
    if (target) {
        const engine::Vector3 goal = target->transform().position();
        // x keeps the summed jitter; with shake cleared below, LateUpdate eases it back to the
        // target.
        transform().setPosition({transform().position().x, goal.y + height, goal.z + distance});
    }
    setPitch();
    shake = false;
    shakeId_ = 0;
}
