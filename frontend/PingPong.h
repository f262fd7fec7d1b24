// PingPong — when it starts, the object's scale goes to (`X`, `Y`) times its own over `time_`
// seconds with ease `effectType`, and back, for ever.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"

class PingPong : public engine::Behaviour {
  public:
    float X = 1.3f, Y = 1.3f;
    float time_ = 0.3f;
    engine::EaseType effectType = engine::EaseType::OutExpo;

    void Start() override;
};
