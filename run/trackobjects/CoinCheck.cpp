/*
 * Shifts the parent row along z while this probe overlaps fluid, until a first collision latches
 * the shifting off.
 */
#include "run/trackobjects/CoinCheck.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"

void CoinCheck::OnCollisionEnter(const engine::Collision&) {
    colsWithGround = true;
}

void CoinCheck::OnTriggerStay(engine::Collider& other) {
    if (colsWithGround || !other.CompareTag("Fluid")) return;
    engine::Transform* row = transform().parent();
    if (!row) return;
    // Only z accumulates; x and y are overwritten with 0 on each step.
    row->setPosition({0.f, 0.f, row->position().z + kStep});
}
