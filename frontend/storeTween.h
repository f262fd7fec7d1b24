// storeTween — the free coin offers of the scene "StorePage", picked by the page's ray.
//
//   "Recommend"  2000 coins at once, on every press
//   "Share"      2000 coins two seconds later, once per installation ("ShareDone")
//   "invite"     5000 coins two seconds later, once per installation ("ShareDone2")
// The delayed payouts are scheduled calls of this page, so leaving the page within the two seconds
// cancels them and the offer stays available. When it first runs the page creates
// "totalCharsUnlocked", "ShareDone" and "ShareDone2" with 0 where they are absent.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/physics/Collision.h"

class storeTween : public engine::Behaviour {
  public:
    engine::Ray ray;
    engine::RaycastHit hit;

    void giveCoins();
    void giveCoins2();
    void OnOfferHit(std::string_view name);

    void Start() override;
    void Update() override;

    LR_METHODS(storeTween, {"giveCoins", &storeTween::giveCoins},
               {"giveCoins2", &storeTween::giveCoins2})
};
