// Rotate — a steady spin: every frame the object turns by (`Xspeed`, `YSpeed`, `Zspeed`) degrees a
// second when `basedOnAxis`, otherwise by `speed` degrees a second about its own y axis.
#pragma once

#include "engine/core/Behaviour.h"

class Rotate : public engine::Behaviour {
  public:
    bool basedOnAxis = false;
    float Xspeed = 0, YSpeed = 0, Zspeed = 0;
    float speed = 90.f;

    void Update() override;
};
