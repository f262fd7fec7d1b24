// screenTransition — asks the screen fade, every frame, for a change to the scene
// "SM3DLevel-1Change": 1 s out through the colour (0, 1, 1, 1), the load, 1 s back in. The fade
// ignores requests while one runs, so the change happens once per fade.
#pragma once

#include "engine/core/Behaviour.h"

class screenTransition : public engine::Behaviour {
  public:
    void Update() override;
};
