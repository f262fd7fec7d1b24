/*
 * Loads the stored mute state first, so that happens even when no bar is set and the tween is
 * skipped.
 */
#include "frontend/starLoader.h"

#include "engine/tween/Tween.h"
#include "frontend/mute.h"

void starLoader::Start() {
    mute::LoadStored();
    if (!loadingBar) return;
    engine::Tween::ScaleTo(loadingBar.get(), engine::Axes{.x = 0.f})
        .Time(5.f)
        .Ease(engine::EaseType::Linear)
        .Start();
}
