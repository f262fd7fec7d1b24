// CoinSpinWindow — lets only the coins near the runner spin.
//
// A spinning coin turns its trigger with it, and every turn is a move the physics world has to
// take in. Coins far down the track, hidden in the fog, gain nothing from it, so this behaviour
// keeps the coins' RoatatCoinSet enabled only while they lie between `behind` units behind and
// `ahead` units ahead of the player's runner, and disabled elsewhere. Everything a coin does near
// the runner (the spin, the magnet's tug, which reaches 30 units) is untouched.
//
//     auto* window = manager->AddComponent<CoinSpinWindow>();
//     window->segments = {...};   // the segment objects whose coins it looks after
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class RoatatCoinSet;

namespace run::track {

class CoinSpinWindow : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> segments;
    float ahead = 90.f;
    float behind = 20.f;

    void Start() override;
    void LateUpdate() override;

  private:
    struct Group {
        engine::Ref<engine::GameObject> segment;
        std::vector<engine::Ref<RoatatCoinSet>> coins;
        bool collected = false;  // its coins looked up (at its first frame on the track)
    };
    std::vector<Group> groups_;
};

}  // namespace run::track
