// starLoader — a loading bar that shrinks to nothing over five seconds.
//
// When it first runs it re-reads the stored mute text into `mute::mute1`, then scales
// `loadingBar` in x to 0 over 5 s, linearly.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class starLoader : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> loadingBar;

    void Start() override;
};
