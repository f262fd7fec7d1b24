// TestCircleLoop — every frame the object turns by `rotSpeed` degrees about its z axis (per frame,
// not per second).
#pragma once

#include "engine/core/Behaviour.h"

class TestCircleLoop : public engine::Behaviour {
  public:
    float rotSpeed = 0.03f;

    void Update() override;
};
