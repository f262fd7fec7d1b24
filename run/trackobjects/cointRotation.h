// cointRotation — a coin that goes back to its place when the runner touches it.
//
// At start the coin remembers its local position (`oldPos`); whenever a collider tagged "Player"
// enters the coin's trigger, the coin is put back there, so a coin that a magnet pulled out of its
// row returns to the row (the runner's own contact collects it in the same step). Three seconds
// after start it notes the camera's follow target as `player`, for scenes that read it.
//
// Placement: on a coin object with a trigger collider (tag "Coin"), inside a segment. The
// runner's trigger collider must be tagged "Player" for the return to happen.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class cointRotation : public engine::Behaviour {
  public:
    static constexpr float kFindPlayerDelay = 3.f;

    engine::Vector3 oldPos{0, 0, 0};  // local position at start
    engine::Ref<engine::GameObject> player;

    // Notes the run camera's target (scheduled by Start).
    void FindPlayer();

    void Start() override;
    void OnTriggerEnter(engine::Collider& other) override;

    LR_METHODS(cointRotation, {"FindPlayer", &cointRotation::FindPlayer})
};
