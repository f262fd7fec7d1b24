// PoseDriver — turns a runner's animator parameters into procedural poses of its primitive model.
//
// The character template gives it the model root (`figure`, which leans, rolls, falls and flies as
// a whole) and the limb pivots; every frame it reads the animator's bools "Idle", "Jump", "Roll",
// "LeftTurn", "RightTurn", "Dead", "Fly" and its speed, picks the pose they ask for and eases each
// joint toward it:
//   run     legs and arms swing in opposition, the body bobs and leans forward a little
//   idle    arms relaxed, a slow breath
//   jump    legs tucked forward, arms up
//   roll    tucked into a ball that spins forward, close to the ground
//   turn    the whole body leans into the turn
//   dead    fallen flat on the back, arms out
//   fly     stretched out forward, arms ahead, legs behind
// Pose changes follow game time, so a paused game freezes the pose.
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace run {

class PoseDriver : public engine::Behaviour {
  public:
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::GameObject> figure;  // the whole model, around its centre
    engine::Ref<engine::GameObject> legL, legR, armL, armR, head;
    float strideRate = 11.f;  // run cycle in radians per second at animator speed 1
    float baseHeight = 0.f;   // the figure's local y at rest

    enum class Pose { Run, Idle, Jump, Roll, Dead, Fly };
    // The pose the animator's parameters ask for (Dead over Fly over Roll over Jump over Idle).
    static Pose Choose(const engine::Animator& a);
    Pose current() const { return pose_; }

    void Update() override;

  private:
    struct Joints {
        float legL = 0, legR = 0, armL = 0, armR = 0, head = 0;
        float pitch = 0, lean = 0, lift = 0;
    };
    Joints target(Pose pose, const engine::Animator& a) const;
    void apply(float dt);

    Pose pose_ = Pose::Run;
    Joints now_;
    float phase_ = 0;
    float spin_ = 0;  // roll spin about x, degrees
};

}  // namespace run
