// ScaleObj — when it starts, the object grows from (`xx`, `yy`) back to its own scale over `time_`
// seconds after `delay` seconds, with ease `easetype`, looping as `looptype` says.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenDesc.h"

class ScaleObj : public engine::Behaviour {
  public:
    float xx = 0.9f, yy = 0.9f;
    float time_ = 1;
    float delay = 0;
    engine::EaseType easetype = engine::EaseType::Linear;
    engine::LoopKind looptype = engine::LoopKind::PingPong;

    void Start() override;
};
