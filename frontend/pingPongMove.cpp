/*
 * Sets the position each frame from a sine of game time, between two points fixed at Start.
 */
#include "frontend/pingPongMove.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void pingPongMove::Start() {
    const engine::Vector3 p = transform().position();
    qStart = p + startPos;
    qEnd = p + endPos;
}

void pingPongMove::Update() {
    // With `factor` 2, a sine of 0.5 already gives (1 + 1) / 2 = 1, the end point.
    const float c =
        std::clamp((factor * std::sin(engine::Time::time() * speed) + 1.f) / 2.f, 0.f, 1.f);
    transform().setPosition(qStart + (qEnd - qStart) * c);
}
