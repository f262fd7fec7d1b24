// checkWinner — the seventh day's button of the daily reward: pressing it, while it is enabled and
// its button answers, claims day 7 on `DR`.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

class DailyReward;
namespace engine {
class Button;
}

class checkWinner : public engine::Behaviour {
  public:
    engine::Ref<DailyReward> DR;
    engine::Ref<engine::Button> button;  // its own button

    void OnPress();
};
