/*
 * Requests the scene change from Update(), skipping frames in which no ScreenFade exists.
 */
#include "frontend/screenTransition.h"

#include "frontend/ScreenFade.h"

void screenTransition::Update() {
    if (frontend::ScreenFade* fade = frontend::ScreenFade::Instance())
        fade->ChangeScene("SM3DLevel-1Change", 1.f, 1.f, {0.f, 1.f, 1.f, 1.f});
}
