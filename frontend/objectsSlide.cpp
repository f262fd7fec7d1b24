/*
 * Turns the pointer's horizontal drag into a small sideways step of the target each frame.
 */
#include "frontend/objectsSlide.h"

#include <algorithm>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void objectsSlide::Update() {
    using engine::Input;
    if (Input::GetMouseButtonDown(0)) pos1 = Input::mousePosition();
    if (Input::GetMouseButton(0) || Input::GetMouseButtonUp(0)) {
        pos2 = Input::mousePosition();
        diff = pos1.x - pos2.x;
    }
    engine::GameObject* target = targetObj.get();
    if (!target) return;
    engine::Vector3 p = target->transform().position();
    if (p.x > kLeftEnd && p.x < kRightEnd) {
        const float goal = p.x - diff / 200.f;
        // The cap at 1 stops a long frame from overshooting the goal. With a `diff` of 100 and a
        // frame of 0.02 s, the goal is 0.5 to the left and the step 0.02.
        p.x += (goal - p.x) * std::min(2.f * engine::Time::deltaTime(), 1.f);
    }
    // The small inset is needed because the range test above is strict: a target left exactly on
    // an end would stop following the pointer.
    if (p.x < kLeftEnd) p.x = kLeftEnd + 0.001f;
    if (p.x > kRightEnd) p.x = kRightEnd - 0.001f;
    target->transform().setPosition(p);
}
