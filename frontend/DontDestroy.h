// DontDestroy — a keep-alive marker: when created, its object (a root) survives every later scene
// load.
#pragma once

#include "engine/core/Behaviour.h"

class DontDestroy : public engine::Behaviour {
  public:
    void Awake() override;
};
