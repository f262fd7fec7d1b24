// CoinsLabel — keeps a canvas text showing the player's stored coins ("CoinsEarned"), for pages
// where coins change while the player looks (the coin store).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class CoinsLabel : public engine::Behaviour {
  public:
    std::string prefix;

    void Update() override;
};
