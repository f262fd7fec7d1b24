/*
 * Starts one looping z turn and leaves it to the tween engine, without per-frame code.
 */
#include "frontend/raysAnim.h"

#include "engine/tween/Tween.h"

void raysAnim::Start() {
    engine::Tween::RotateTo(&gameObject(), engine::Axes{.z = 180.f})
        .Time(3.f)
        .Delay(0.1f)
        .Ease(engine::EaseType::Linear)
        .Loop(engine::LoopKind::Loop)
        .Start();
}
