// MoveObj — a camera intro: the object looks at the runner, then hands over to its usual pose.
//
// Every frame until it is done, the object turns to look at the runner (the track's runner, or the
// one on the menu's treadmill; frontend/DecorLinks.h). 0.2 s after it starts a second step is
// scheduled for 1.5 s later, which enables `SmObj` (the behaviour that moves the camera from then
// on, if any), gives `SmObj`'s object — or this object, without one — the rotation of `CamPoint`,
// and stops looking (`StopUpdate`).
//
// Not for run scenes: the camera's follow behaviour releases the runner there, and a runner held
// for 1.7 s would read to the HUD as a death.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class MoveObj : public engine::Behaviour {
  public:
    engine::Ref<engine::Behaviour> SmObj;
    engine::Ref<engine::GameObject> CamPoint;
    bool StopUpdate = false;

    void Start() override;
    void Update() override;
    void IntroHold();
    void IntroDone();

    LR_METHODS(MoveObj, {"IntroHold", &MoveObj::IntroHold}, {"IntroDone", &MoveObj::IntroDone})
};
