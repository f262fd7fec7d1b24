/*
 * Prepares two tween descriptions from the scale found at creation, then starts both through a
 * delayed call by method name, so "tweenIT" has to stay registered in LR_METHODS.
 */
#include "frontend/blinkEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

using engine::Tween;

void blinkEffect::Awake() {
    // A scale of (2, 2, 1) gives a target of (2.2, 2.2, 1.1).
    const engine::Vector3 s = transform().localScale();
    args = Tween::ScaleTo(&gameObject(), engine::Vector3{s.x * 1.1f, s.y * 1.1f, s.z * 1.1f})
               .Time(1)
               .Loop(engine::LoopKind::PingPong)
               .Delay(0.1f)
               .Ease(engine::EaseType::Linear);
    args2 = Tween::ColorTo(&gameObject(), col1)
                .Time(1)
                .Loop(engine::LoopKind::PingPong)
                .Delay(0.1f)
                .Ease(engine::EaseType::Linear);
    Invoke("tweenIT", delayForTween);
}

void blinkEffect::tweenIT() {
    if (args) args->Start();
    if (args2) args2->Start();
}
