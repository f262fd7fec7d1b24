// blinkEffect — a badge that starts blinking `delayForTween` seconds after it is created: its
// scale to 1.1 times its own and its colour to `col1`, and back, one second each way, for ever.
//
// Both tweens are prepared when the object is created (`args` scale, `args2` colour) and started
// together by tweenIT.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenDesc.h"

class blinkEffect : public engine::Behaviour {
  public:
    engine::Color col1{1.f, 1.f, 0.4f, 1.f};
    float delayForTween = 2.f;
    std::optional<engine::TweenDesc> args, args2;

    void Awake() override;
    void tweenIT();

    LR_METHODS(blinkEffect, {"tweenIT", &blinkEffect::tweenIT})
};
