/*
 * Drives the turn with a value tween that calls RotateAmount by name.
 */
#include "frontend/RotateGt.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void RotateGt::Start() {
    angle = transform().eulerAngles();
    // From z 30 the value runs to -330, which is the same pose.
    engine::Tween::Value(&gameObject(), angle.z, angle.z - 360.f)
        .Time(15.f)
        .Ease(engine::EaseType::Linear)
        .OnUpdate("RotateAmount", this)
        .Start();
}

void RotateGt::RotateAmount(float z) {
    transform().setEulerAngles({angle.x, angle.y, z});
}
