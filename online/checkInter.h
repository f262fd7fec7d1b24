// checkInter — the network gate of the account page: every frame the sign-up and sign-in buttons
// answer exactly while the device reports any internet reachability.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"

namespace engine {
class Button;
}

class checkInter : public engine::Behaviour {
  public:
    engine::Ref<engine::Button> signup;
    engine::Ref<engine::Button> signin;

    void Update() override;
};
