// RoatatCoinSet — a coin (or a holder of coins) that spins and is tugged by the runner's magnet.
//
// At start the spin is scheduled to begin after `_delay` seconds; from then on the object turns
// about its own vertical axis at 500 degrees per second. While the runner's magnet is on
// (`PlyerMStright::magnetEnabled`) the object also keeps the camera's `magnetIcon` 6 units above
// the runner's body (`LoopTrackCs::PlayerChild`), and once that body comes within 30 units it is
// pulled straight toward it at 200 units per second for 0.1 s, then put back at the local position
// it had when the tug began. A new tug can begin 1 s after that, so a coin is tugged at most once
// per 1.1 s (up to 20 units each time). Collecting the coin is the runner's business, not this
// class's.
//
// Placement: put it on the object that should fly, under a segment (a coin row holder whose
// children are the "Coin" triggers, or a single coin). If the object is deactivated during a tug
// (collected, or its segment taken off the track), the tug is finished at once: the object goes
// back to its place and may be tugged again, rather than staying where the magnet left it.
//
// `_Time` and `Ease_Typ` are kept for scenes that set them; the spin and the tug do not use them.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

class RoatatCoinSet : public engine::Behaviour {
  public:
    static constexpr float kSpinDegreesPerSecond = 500.f;
    static constexpr float kMagnetRange = 30.f;
    static constexpr float kPullSpeed = 200.f;
    static constexpr float kPullSeconds = 0.1f;
    static constexpr float kRearmSeconds = 1.f;
    static constexpr float kIconHeight = 6.f;

    float _delay = 0.f;  // seconds from start until the spin begins (scene)
    float _Time = 0.9f;
    engine::EaseType Ease_Typ = engine::EaseType::OutExpo;
    bool _rot = false;        // spinning
    bool runOnce = true;      // a new tug may begin
    bool LooprunOnce = true;  // the current tug is still pulling
    float range = 0.f;        // distance to the runner's body, measured while the magnet is on

    // Begins the spin (scheduled by Start).
    void StartRotation();

    void Start() override;
    void Update() override;
    void OnDisable() override;

    LR_METHODS(RoatatCoinSet, {"StartRotation", &RoatatCoinSet::StartRotation})

  private:
    void followMagnet(float dt);
    engine::Coroutine resetAfterTug(engine::Vector3 home);
    void finishTug();

    engine::Vector3 tugHome_{0, 0, 0};  // local position to return to after the current tug
    bool tugPending_ = false;           // a tug began and its reset has not run to the end
};
