// PlayerCamera — keeps a camera turned toward a target.
//
// Every frame it turns toward the target (world up kept up), closing `smooth1` × frame time of the
// remaining turn, so it settles smoothly instead of snapping. Without a target it does nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class PlayerCamera : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> target;
    float smooth1 = 6.f;

    void Update() override;
};
