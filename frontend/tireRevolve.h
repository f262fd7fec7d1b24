// tireRevolve — every frame the object turns by (`x`, `y`, `z`) degrees. The step is per frame, not
// per second: a faster frame rate turns it faster, as a wheel drawn for a fixed rate does.
#pragma once

#include "engine/core/Behaviour.h"

class tireRevolve : public engine::Behaviour {
  public:
    float x = 0, y = 0, z = 0;

    void Update() override;
};
