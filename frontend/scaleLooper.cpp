/*
 * Builds one scale tween from the fields, which are read here just once.
 */
#include "frontend/scaleLooper.h"

#include "engine/tween/Tween.h"

void scaleLooper::Start() {
    engine::Tween::ScaleTo(&gameObject(), engine::Vector3{xamount, yamount, Zamount})
        .Time(time_)
        .Ease(estype)
        .Loop(looptype)
        .Start();
}
