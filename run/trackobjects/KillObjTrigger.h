// KillObjTrigger — a trigger that kills the player's runner when it meets the ground or water.
//
// When a collider tagged "Ground" or "Fluid" enters this trigger, the player's runner
// (`PlyerMStright::playerStraight`) dies through Fall(); the HUD's running loop is silenced and
// its `waterSoundFail` ("Fluid") or `HitSound` ("Ground") plays at 0.6. A runner that is already
// halted (dead, or counting down after a revive) is left alone, so a dead runner sinking into water
// does not die a second time and restart the revive countdown.
//
// Placement: on the runner, where touching ground means a crash (a small box at chest height,
// above the feet and clear of the road while running, so running into a raised floor or dropping
// into water kills). Make it a child object of the runner's root with a kinematic Rigidbody of its
// own and a trigger collider: the own body keeps the runner's contact table from hearing this
// trigger as well. Put it on a layer of its own that collides only with the ground layer and the
// layer of the "Fluid" triggers, so that it never meets the other track triggers (a door opener
// reacts to anything that enters and would open twice).
#pragma once

#include "engine/core/Behaviour.h"

class KillObjTrigger : public engine::Behaviour {
  public:
    void OnTriggerEnter(engine::Collider& other) override;
};
