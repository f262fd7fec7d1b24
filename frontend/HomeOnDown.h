// HomeOnDown — the store's back button: a press on its collider loads "characterSelection"
// 0.3 s later (so the press shows), in the background.
#pragma once

#include "engine/core/Behaviour.h"

class HomeOnDown : public engine::Behaviour {
  public:
    void OnMouseDown() override;
    void loadLevel();

    LR_METHODS(HomeOnDown, {"loadLevel", &HomeOnDown::loadLevel})
};
