// charSelectLoader — the spinner the character page shows while it leaves: hidden when created,
// and whenever shown it turns about z, one full turn per second, for ever.
#pragma once

#include "engine/core/Behaviour.h"

class charSelectLoader : public engine::Behaviour {
  public:
    void Awake() override;
    void OnEnable() override;
};
