/*
 * Fades the background in once at start, when one is set.
 */
#include "missions/gameModeSelection.h"

#include "engine/tween/Tween.h"

void gameModeSelection::Start() {
    if (bg1) engine::Tween::FadeFrom(bg1.get(), 0.f).Time(1.f).Start();
}
