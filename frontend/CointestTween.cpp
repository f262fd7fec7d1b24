/*
 * Claims `mee` at start and gives it back when destroyed, with one tween doing the flight.
 */
#include "frontend/CointestTween.h"

#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

void CointestTween::Start() {
    engine::ClaimSingleton(mee, this);
    // Read once, so the target is fixed: from z 20 it is 320.
    const float z = transform().position().z;
    engine::Tween::MoveTo(&gameObject(), engine::Axes{.z = z + 300.f})
        .Time(3.f)
        .Ease(engine::EaseType::Linear)
        .Start();
}

void CointestTween::OnDestroy() {
    engine::ReleaseSingleton(mee, this);
}
