/*
 * Computes an object's height afresh from game time each frame, as a triangle wave, so no error
 * builds up.
 */
#include "frontend/pingPong2.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void pingPong2::Start() {
    if (engine::Transform* child = transform().Find("SmashBoxAttacher"))
        SmashBoxAttacher = &child->gameObject();
}

float pingPong2::HeightAt(float t) const {
    if (hight <= 0.f) return yCenter;  // no travel: a height of 0 would divide by zero
    // With `hight` 10 and `yCenter` 0, t = 0 gives v = 0 and height -5, t = 5 gives 10 and 5, and
    // t = 7.5 gives 15 and 0.
    const float v = std::fmod(2.f * t, 2.f * hight);
    return yCenter + hight - std::abs(v - hight) - 0.5f * hight;
}

void pingPong2::Update() {
    engine::Vector3 p = transform().position();
    p.y = HeightAt(engine::Time::time());
    transform().setPosition(p);
}
