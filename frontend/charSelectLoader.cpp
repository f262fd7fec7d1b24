#include "frontend/charSelectLoader.h"

#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"

void charSelectLoader::Awake() {
    gameObject().SetActive(false);
}

void charSelectLoader::OnEnable() {
    // One turn per tween period of the library's default duration (1 s).
    engine::Tween::RotateBy(&gameObject(), engine::Axes{.z = 360.f})
        .Ease(engine::EaseType::Linear)
        .Loop(engine::LoopKind::Loop)
        .Start();
}
