/*
 * Two chained delayed calls lead from aiming at the runner to the final pose, and StopUpdate, set
 * last, ends the per-frame aiming.
 */
#include "frontend/MoveObj.h"

#include "engine/core/Transform.h"
#include "frontend/DecorLinks.h"

void MoveObj::Start() {
    Invoke("IntroHold", 0.2f);
}

void MoveObj::Update() {
    if (StopUpdate) return;
    // With no runner to watch, the object keeps its rotation and asks again next frame.
    if (engine::GameObject* runner = frontend::WatchedRunner())
        transform().LookAt(runner->transform().position());
}

void MoveObj::IntroHold() {
    Invoke("IntroDone", 1.5f);
}

void MoveObj::IntroDone() {
    engine::Behaviour* follow = SmObj.get();
    if (follow) follow->setEnabled(true);
    engine::Transform& posed = follow ? follow->transform() : transform();
    if (CamPoint) posed.setRotation(CamPoint->transform().rotation());
    StopUpdate = true;
}
