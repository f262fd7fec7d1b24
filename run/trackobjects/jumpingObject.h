// jumpingObject — a fish that leaps across the track, again and again.
//
// At start it remembers where it is (`startPos`, local to its parent) and leaps: its rigid body is
// pushed with the force (-1000 when `ToLeft`, else 1000, 2400, 0) in the default force mode, so
// the velocity changes by force x 0.02 / mass in the next physics step. Every `delay` seconds
// after that it is stopped, put back at `startPos` and leaps again, for as long as it exists.
//
// Placement: a fish object beside the road inside a segment, with a Rigidbody (mass 1 gives a leap
// of 48 units/s up and 20 sideways: about 1.2 s in the air, 24 units across, at the run's gravity
// of -80) with rotation frozen, and a trigger collider tagged "Obstacle" if touching it should
// kill. `startPos` is local so the fish returns to its place in the segment wherever the segment
// has been moved. While its segment is off the track (inactive) the schedule goes on; the physics
// world drops the pushes given meanwhile, so the fish leaps normally once its segment is back.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class jumpingObject : public engine::Behaviour {
  public:
    static constexpr float kSideForce = 1000.f;
    static constexpr float kUpForce = 2400.f;

    bool ToLeft = false;  // scene: leap toward -x
    float delay = 4.f;    // seconds between leaps
    engine::Vector3 startPos{0, 0, 0};

    // Stops the fish, puts it back at its start and leaps again (repeated every `delay`).
    void JumpAgain();

    void Start() override;

    LR_METHODS(jumpingObject, {"JumpAgain", &jumpingObject::JumpAgain})

  private:
    void leap();
};
