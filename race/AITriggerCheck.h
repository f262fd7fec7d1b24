// AITriggerCheck — one of an AI runner's three look-ahead sensors (front, left, right).
//
// Each sensor is a trigger volume two levels below the AI runner's root (root -> "Sensors" ->
// sensor) and drives that runner, its parent's parent; the class-level AIPlayerController::mee
// only says whether any live AI runner exists (while none does, the sensors do nothing). Every
// frame the sensor casts a ray 20 down from itself: the left and right sensors note whether ground
// lies beside the runner, the front one whether ground lies ahead, and where none does it decides
// the gap (CheckAll):
//   - no ground on either side: a jump (when it may move);
//   - ground on the right, the right sensor fine: a turn right, or with ground on the left too a
//     turn either way with equal chance;
//   - else ground on the left, the left sensor fine: a turn left;
// and after any gap move it may not make another for 0.2 s (canPerform, dalayTOPerform).
// Volumes the sensors enter: the front one rolls under a "SlideObstacle" and jumps an "Obstacle"
// at once (not subject to canPerform); a side sensor that enters either is not fine until it
// enters something else. Leaving a volume changes nothing.
//
// Scene setup: the front sensor's `leftTrigger` and `rightTrigger` are the side sensors; exactly
// one of `isFront`, `isRight`, `isLeft` is set on each; each sensor has a kinematic rigid body of
// its own (so its contacts are its own, not the runner's) on race::kSensorLayer.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

class AIPlayerController;

class AITriggerCheck : public engine::Behaviour {
  public:
    static constexpr float kRayLength = 20.f;
    static constexpr float kPerformLock = 0.2f;  // seconds between two gap moves

    bool isTouching = false;  // not read
    engine::Ref<engine::GameObject> leftTrigger, rightTrigger;
    bool isFront = false, isRight = false, isLeft = false;
    engine::RaycastHit hit;
    bool canMoveRight = false, canMoveLeft = false, canMoveForward = false;
    bool isRightTriggerFine = true, isForwardTriggerFine = true, isLeftTriggerFine = true;
    bool canPerform = true;

    void CheckAll();
    void dalayTOPerform();

    void Update() override;
    void OnTriggerEnter(engine::Collider& other) override;
    const engine::MethodTable& methodTable() const override;

    // The AI runner this sensor drives (its parent's parent), or nullptr.
    AIPlayerController* runner() const;

  private:
    bool groundBelow();
    AITriggerCheck* side(const engine::Ref<engine::GameObject>& sensor) const;
};
