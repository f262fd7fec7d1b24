/*
 * Turns its object by a fixed step per frame, so the speed follows the frame rate, and places the
 * hero by arrow key.
 */
#include "frontend/spinner.h"

#include "engine/core/Input.h"
#include "engine/core/Transform.h"

void spinner::Update() {
    transform().Rotate({0, 1.f, 0});
    engine::GameObject* hero = myHero.get();
    if (!hero) return;
    if (engine::Input::GetKey(engine::KeyCode::LeftArrow))
        hero->transform().setLocalPosition({16, 0, 0});
    // Tested last, so this position wins when both keys are held.
    if (engine::Input::GetKey(engine::KeyCode::RightArrow))
        hero->transform().setLocalPosition({25, 0, 0});
}
