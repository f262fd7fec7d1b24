// RotateGt — one slow full turn: when it starts, a value goes from the object's z angle to that
// angle minus 360 over 15 s, linear, and every step of it sets the object's Euler z (x and y as
// they were when it started, kept in `angle`).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

class RotateGt : public engine::Behaviour {
  public:
    engine::Vector3 angle{0, 0, 0};

    void Start() override;
    void RotateAmount(float z);

    LR_METHODS(RotateGt, {"RotateAmount", &RotateGt::RotateAmount})
};
