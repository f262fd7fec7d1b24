/*
 * Start captures a rest height and phase, from which Update derives the bob each frame.
 */
#include "run/track/Spinner.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace run::track {

void Spinner::Start() {
    baseY_ = transform().localPosition().y;
    // Neighbouring pickups bob out of step with each other.
    phase_ = transform().position().z * 0.37f;
}

void Spinner::Update() {
    const float dt = engine::Time::deltaTime();
    if (dt <= 0.f) return;
    transform().Rotate({0.f, degreesPerSecond * dt, 0.f});
    phase_ += bobRate * dt;
    engine::Vector3 p = transform().localPosition();
    // Computed afresh from baseY_, so rounding never accumulates, but a local y set elsewhere
    // after Start is overwritten.
    p.y = baseY_ + bobHeight * std::sin(phase_);
    transform().setLocalPosition(p);
}

}  // namespace run::track
