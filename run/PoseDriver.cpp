/*
 * Each frame it turns the animator's flags into one pose, works out goal angles for that pose, and
 * moves the current joints a fraction of the way there before writing them to the model. The pose,
 * stride phase and roll spin carry over between frames, so a flag change blends from wherever the
 * body is. Phase and spin must be advanced before the goals are computed and applied. Without an
 * animator, nothing moves.
 */
#include "run/PoseDriver.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"

namespace run {

namespace {

constexpr float kEase = 14.f;       // joints close this share of their gap per second (exp.)
constexpr float kSpinRate = 720.f;  // degrees per second while rolling

float Approach(float now, float target, float k) {
    return now + (target - now) * k;
}

void SetPitch(const engine::Ref<engine::GameObject>& part, float degrees) {
    if (part) part->transform().setLocalEulerAngles({degrees, 0, 0});
}

}  // namespace

PoseDriver::Pose PoseDriver::Choose(const engine::Animator& a) {
    if (a.GetBool("Dead")) return Pose::Dead;
    if (a.GetBool("Fly")) return Pose::Fly;
    if (a.GetBool("Roll")) return Pose::Roll;
    if (a.GetBool("Jump")) return Pose::Jump;
    if (a.GetBool("Idle")) return Pose::Idle;
    return Pose::Run;
}

PoseDriver::Joints PoseDriver::target(Pose pose, const engine::Animator& a) const {
    // Joints start at zero and a pose sets just what differs, so anything it leaves out eases back
    // to neutral.
    Joints j;
    const float s = std::sin(phase_);
    switch (pose) {
        case Pose::Run:
            j.legL = 42.f * s;
            j.legR = -42.f * s;
            j.armL = -36.f * s;
            j.armR = 36.f * s;
            j.pitch = 10.f;
            // The absolute value makes the body rise twice per stride cycle, highest when the legs
            // are furthest apart.
            j.lift = 0.08f * std::fabs(s);
            break;
        case Pose::Idle:
            j.armL = j.armR = -4.f + 3.f * s;
            j.lift = 0.02f * s;
            break;
        case Pose::Jump:
            j.legL = j.legR = -45.f;
            j.armL = j.armR = -150.f;
            j.pitch = 5.f;
            break;
        case Pose::Roll:
            j.legL = j.legR = -110.f;
            j.armL = j.armR = -70.f;
            j.head = 30.f;
            j.lift = -0.35f;
            break;
        case Pose::Dead:
            j.armL = j.armR = -110.f;
            j.legL = 10.f;
            j.legR = -10.f;
            j.pitch = -90.f;
            j.lift = -0.55f;
            break;
        case Pose::Fly:
            j.armL = j.armR = -175.f;
            j.legL = 8.f;
            j.legR = 14.f;
            j.head = -40.f;
            j.pitch = 75.f;
            j.lift = 0.3f;
            break;
    }
    // Lean into a turn, whatever else the body does.
    if (a.GetBool("LeftTurn")) j.lean = 20.f;
    // Tested last, so a right turn wins if both flags are set.
    if (a.GetBool("RightTurn")) j.lean = -20.f;
    return j;
}

void PoseDriver::Update() {
    engine::Animator* a = animator.get();
    if (!a) return;
    const float dt = engine::Time::deltaTime();
    pose_ = Choose(*a);
    // Wrapping at a full circle leaves the sine unbroken and keeps the phase small enough to stay
    // precise.
    phase_ = std::fmod(phase_ + dt * strideRate * a->speed, 2.f * engine::Mathf::PI);
    if (pose_ == Pose::Roll) {
        spin_ = std::fmod(spin_ + dt * kSpinRate * a->speed, 360.f);
    } else if (spin_ != 0.f) {
        // Finish the turn in progress rather than unwinding it.
        spin_ = std::min(spin_ + dt * kSpinRate, 360.f);
        // 360 and 0 look the same, so the reset doesn't show: from 350, a 12 degree step is capped
        // at 360, then becomes 0.
        if (spin_ >= 360.f) spin_ = 0.f;
    }
    const Joints goal = target(pose_, *a);
    // The exponential keeps easing independent of frame rate: at 60 frames per second k is about
    // 0.21, and two half-length frames close the same gap as one.
    const float k = 1.f - std::exp(-kEase * dt);
    now_.legL = Approach(now_.legL, goal.legL, k);
    now_.legR = Approach(now_.legR, goal.legR, k);
    now_.armL = Approach(now_.armL, goal.armL, k);
    now_.armR = Approach(now_.armR, goal.armR, k);
    now_.head = Approach(now_.head, goal.head, k);
    now_.pitch = Approach(now_.pitch, goal.pitch, k);
    now_.lean = Approach(now_.lean, goal.lean, k);
    now_.lift = Approach(now_.lift, goal.lift, k);
    apply(dt);
}

void PoseDriver::apply(float) {
    SetPitch(legL, now_.legL);
    SetPitch(legR, now_.legR);
    SetPitch(armL, now_.armL);
    SetPitch(armR, now_.armR);
    SetPitch(head, now_.head);
    if (!figure) return;
    engine::Transform& f = figure->transform();
    // Spin is added after easing, so its jump from 360 to 0 never reaches the eased pitch.
    f.setLocalEulerAngles({now_.pitch + spin_, 0, now_.lean});
    engine::Vector3 p = f.localPosition();
    p.y = baseHeight + now_.lift;
    f.setLocalPosition(p);
}

}  // namespace run
