/*
 * Asks the engine, after a frame's updates, to move the world back by whole steps.
 */
#include "run/WorldRecentre.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "run/runner/PlyerMStright.h"

namespace run {

float WorldRecentre::ShiftFor(float z) {
    if (!(z > kRecentreAt)) return 0.f;  // also no shift for a NaN
    // z = 5000 holds 2.44 steps, floored to 2: the shift is 4096, leaving the runner at 904.
    return std::floor(z / kStep) * kStep;
}

void WorldRecentre::LateUpdate() {
    const PlyerMStright* runner = PlyerMStright::playerStraight.get();
    if (!runner) return;
    const float shift = ShiftFor(runner->transform().position().z);
    if (shift > 0.f) engine::Engine::current().RequestWorldShift({0.f, 0.f, shift});
}

}  // namespace run
