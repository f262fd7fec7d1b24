/*
 * Turns by frame count: 0.03 gives 1.8 degrees a second at 60 frames a second.
 */
#include "frontend/TestCircleLoop.h"

#include "engine/core/Transform.h"

void TestCircleLoop::Update() {
    transform().Rotate({0, 0, rotSpeed});
}
