// RotateAa — every frame the object turns by `speed` degrees a second about its own y axis.
#pragma once

#include "engine/core/Behaviour.h"

class RotateAa : public engine::Behaviour {
  public:
    float speed = 90.f;

    void Update() override;
};
