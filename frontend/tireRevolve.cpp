/*
 * Hands the three fields to Transform::Rotate once per Update call.
 */
#include "frontend/tireRevolve.h"

#include "engine/core/Transform.h"

void tireRevolve::Update() {
    transform().Rotate({x, y, z});
}
