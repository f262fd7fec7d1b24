// WorldRecentre — keeps the run near the origin, so that hour ten plays like minute one.
//
//   trackManager->AddComponent<WorldRecentre>();   // one per run scene
//
// The runner runs along +z for ever; past z = 580 000 (two hours) single-precision positions are
// 1/16 apart and the physics no longer holds the runner on the road. After every frame in which
// the player's runner is more than kRecentreAt ahead of the origin, this asks the engine to move
// the whole world back by a whole number of kStep along z (Engine::RequestWorldShift: objects,
// physics bodies, tweens and the behaviours' kept positions all move together at the end of the
// frame). kStep is a power of two, so every shift and the engine's worldOrigin() are exact, and
// the distance count (true z = worldOrigin().z + z) stays exact across any number of shifts.
#pragma once

#include "engine/core/Behaviour.h"

namespace run {

class WorldRecentre final : public engine::Behaviour {
  public:
    static constexpr float kRecentreAt = 4096.f;  // units ahead of the origin
    static constexpr float kStep = 2048.f;        // units per step of a shift

    // The shift along z for a runner at `z`: 0 while it is within kRecentreAt of the origin.
    static float ShiftFor(float z);

    void LateUpdate() override;
};

}  // namespace run
