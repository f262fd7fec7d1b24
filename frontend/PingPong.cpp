/*
 * Starts one endless tween that scales x and y and leaves z out.
 */
#include "frontend/PingPong.h"

#include "engine/tween/Tween.h"

void PingPong::Start() {
    engine::Tween::ScaleBy(&gameObject(), engine::Axes{.x = X, .y = Y})
        .Time(time_)
        .Ease(effectType)
        .Loop(engine::LoopKind::PingPong)
        .Start();
}
