// raysAnim — sun rays behind a prize: when it starts, the object turns to z = 180 degrees over 3 s
// after 0.1 s, linear, and starts that turn again for ever (rays with a half-turn symmetry seem to
// spin without a seam).
#pragma once

#include "engine/core/Behaviour.h"

class raysAnim : public engine::Behaviour {
  public:
    void Start() override;
};
