/*
 * Builds one tween from the fields at Start; z is left out of the scaling.
 */
#include "frontend/ScaleObj.h"

#include "engine/tween/Tween.h"

void ScaleObj::Start() {
    engine::Tween::ScaleFrom(&gameObject(), engine::Axes{.x = xx, .y = yy})
        .Time(time_)
        .Delay(delay)
        .Ease(easetype)
        .Loop(looptype)
        .Start();
}
