// spinner — a turntable for looking at a character: every frame it turns 1 degree about y (per
// frame); the left-arrow key puts `myHero` at local (16, 0, 0), the right-arrow key at (25, 0, 0).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class spinner : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> myHero;

    void Update() override;
};
