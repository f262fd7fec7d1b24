// RunFx — the run's screen effects as the runner's contacts see them.
//
// The effects behaviour (run/fx/RunJuice) watches the runner every frame for what it can see by
// itself (a booster, the top speed, a death); a pickup is a moment only the contact table knows, so
// the table tells the effects through this interface and never through the behaviour itself:
//
//   RunFx::Live()              the live effects, or nullptr when the scene has none (defined with
//                              RunJuice)
//   Picked(kind, label)        sparkles at the runner and `label` popping up from it ("+1",
//                              "MAGNET"); an empty label shows no text
//   PickedCoins(amount)        a coin's sparkles and a running "+N" tally over the runner
//
// The effects are looks only: they never change what the game does, and a headless run has none.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace run {

class RunFx : public engine::Behaviour {
  public:
    enum class Burst { Coin, PowerUp, Item };

    static RunFx* Live();

    virtual void Picked(Burst kind, const std::string& label) = 0;
    virtual void PickedCoins(int amount) = 0;
};

}  // namespace run
