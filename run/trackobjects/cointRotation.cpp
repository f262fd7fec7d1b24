/*
 * Records the coin's local position at start and restores it when a collider tagged "Player"
 * enters.
 */
#include "run/trackobjects/cointRotation.h"

#include "engine/physics/Collider.h"
#include "run/camera/SmoothFollowCs.h"

void cointRotation::Start() {
    oldPos = transform().localPosition();
    Invoke("FindPlayer", kFindPlayerDelay);
}

void cointRotation::FindPlayer() {
    if (SmoothFollowCs* cam = SmoothFollowCs::mee.get()) player = cam->target;
}

void cointRotation::OnTriggerEnter(engine::Collider& other) {
    // Being local, the stored position stays right after the parent segment has been moved.
    if (other.CompareTag("Player")) transform().setLocalPosition(oldPos);
}
