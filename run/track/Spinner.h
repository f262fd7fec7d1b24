// Spinner — turns and bobs a pickup's look so it catches the eye.
//
// Put it on the visual part of a pickup (a child without colliders): it turns about its vertical
// axis at `degreesPerSecond` and rises and sinks by `bobHeight` around the height it had at start.
// It never moves a collider, so a spinning pickup costs the physics nothing.
#pragma once

#include "engine/core/Behaviour.h"

namespace run::track {

class Spinner : public engine::Behaviour {
  public:
    float degreesPerSecond = 120.f;
    float bobHeight = 0.2f;
    float bobRate = 3.f;  // radians per second

    void Start() override;
    void Update() override;

  private:
    float baseY_ = 0.f;
    float phase_ = 0.f;
};

}  // namespace run::track
