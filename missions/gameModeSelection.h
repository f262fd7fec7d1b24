// gameModeSelection — page decor: the background `bg1` fades in from alpha 0 over 1 s at start.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioClip;
}

class gameModeSelection : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> bg1;
    std::shared_ptr<engine::AudioClip> popsSound;
    float _dealy = 1;
    std::vector<engine::Ref<engine::GameObject>> allElements;
    int jo = 0;

    void Start() override;
};
