/*
 * Multiplies by frame time to keep the spin independent of frame rate.
 */
#include "frontend/RotateAa.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void RotateAa::Update() {
    transform().Rotate({0, speed * engine::Time::deltaTime(), 0});
}
