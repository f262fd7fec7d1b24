/*
 * Scales the turn by frame time, so the speed does not depend on frame rate.
 */
#include "frontend/Rotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void Rotate::Update() {
    const float dt = engine::Time::deltaTime();
    if (basedOnAxis)
        transform().Rotate({Xspeed * dt, YSpeed * dt, Zspeed * dt});
    else
        transform().Rotate({0, speed * dt, 0});
}
