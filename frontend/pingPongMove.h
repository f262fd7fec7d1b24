// pingPongMove — an object that swings between two points: when it starts, `qStart` and `qEnd`
// are its position plus `startPos` and `endPos`; every frame it stands at the point
// c = clamp((`factor` x sin(game time x `speed`) + 1) / 2, 0, 1) of the way from `qStart` to
// `qEnd`. A `factor` above 1 makes it rest at each end for a while.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class pingPongMove : public engine::Behaviour {
  public:
    engine::Vector3 startPos{0, 0, 0}, endPos{0, 0, 0};
    float factor = 1.f;
    float speed = 1.5f;
    engine::Vector3 qStart{0, 0, 0}, qEnd{0, 0, 0};

    void Start() override;
    void Update() override;
};
