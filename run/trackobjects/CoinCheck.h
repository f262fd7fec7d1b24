// CoinCheck — moves a coin row out of the water it was laid over.
//
// While a collider tagged "Fluid" stays in this object's trigger, and this object has not yet
// collided with anything, its parent (the coin row) is put at x = 0, y = 0 and 10 units further
// along world z — once per physics step of overlap — until the row is clear of the water. The
// first collision of any kind (`colsWithGround`) stops the rescue for good.
//
// Placement: on a child of the coin row. Static track colliders report contacts only against a
// rigid body, so the object needs a Rigidbody: gravity off and all position and rotation frozen
// (a dynamic body is moved by its transform without being swept through what lies between, a
// kinematic one would be). Give it a trigger collider covering the row (to feel "Fluid") and, if
// the row should stop on solid ground, a solid box on a child object on a layer that meets only
// the ground layer (so the water is not felt twice per step), reaching down to the road.
#pragma once

#include "engine/core/Behaviour.h"

class CoinCheck : public engine::Behaviour {
  public:
    static constexpr float kStep = 10.f;

    bool colsWithGround = false;  // a collision happened: stop moving the row

    void OnCollisionEnter(const engine::Collision& collision) override;
    void OnTriggerStay(engine::Collider& other) override;
};
