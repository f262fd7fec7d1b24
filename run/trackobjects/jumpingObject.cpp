/*
 * Repeats a leap by resetting the body and pushing it again; Start makes the first leap itself, as
 * the repeating call begins one delay later.
 */
#include "run/trackobjects/jumpingObject.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

void jumpingObject::Start() {
    startPos = transform().localPosition();
    leap();
    InvokeRepeating("JumpAgain", delay, delay);
}

void jumpingObject::JumpAgain() {
    if (auto* rb = GetComponent<engine::Rigidbody>()) {
        // Leftover velocity would add to the new push and make each leap different.
        rb->setVelocity({0, 0, 0});
        rb->setAngularVelocity({0, 0, 0});
    }
    transform().setLocalPosition(startPos);
    leap();
}

void jumpingObject::leap() {
    if (auto* rb = GetComponent<engine::Rigidbody>())
        rb->AddForce({ToLeft ? -kSideForce : kSideForce, kUpForce, 0.f});
}
