/*
 * Steers an AI runner over gaps and obstacles from two inputs: a ground ray cast in each frame and
 * the volumes the sensors enter. The side sensors only store what they find in their own flags.
 * The front sensor reads those flags through its two references and calls the moves on the runner
 * it finds above itself in the hierarchy. A gap is decided again in each frame in which the front
 * ray finds no ground.
 */
#include "race/AITriggerCheck.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "race/AIPlayerController.h"
#include "race/RunnerLayers.h"
#include "race/detail/ComputerRunner.h"

const engine::MethodTable& AITriggerCheck::methodTable() const {
    static const engine::MethodTable table = engine::MethodTable::Of<AITriggerCheck>({
        {"dalayTOPerform", &AITriggerCheck::dalayTOPerform},
        {"CheckAll", &AITriggerCheck::CheckAll},
    });
    return table;
}

// Both ancestors are tested on the way up, so a sensor mounted too shallow yields nullptr; callers
// must test the result.
AIPlayerController* AITriggerCheck::runner() const {
    const engine::Transform* holder = transform().parent();
    const engine::Transform* root = holder ? holder->parent() : nullptr;
    return root ? root->gameObject().GetComponent<AIPlayerController>() : nullptr;
}

AITriggerCheck* AITriggerCheck::side(const engine::Ref<engine::GameObject>& sensor) const {
    return sensor ? sensor->GetComponent<AITriggerCheck>() : nullptr;
}

// Each cast writes into `hit`, so the tag is tested only after the ray has reported a hit.
bool AITriggerCheck::groundBelow() {
    // Only the track's solids: pickups and track triggers lie in the ray's way too.
    return engine::Physics::Raycast(transform().position(), -transform().up(), hit, kRayLength,
                                    race::LayerBit(race::kGroundLayer)) &&
           hit.collider && race::detail::IsGroundTag(hit.collider->tag(), false);
}

void AITriggerCheck::Update() {
    if (!AIPlayerController::mee) return;
    const bool ground = groundBelow();
    if (isLeft) {
        canMoveLeft = ground;
    } else if (isRight) {
        canMoveRight = ground;
    } else if (isFront) {
        if (ground)
            canMoveForward = true;
        else
            CheckAll();
    }
}

// Overwrites the front sensor's own side flags with copies from the side sensors, as their last
// Update left them. A missing side sensor counts as no ground there, which is also what makes the
// later reads through `right` and `left` valid: a true flag implies a non-null pointer.
void AITriggerCheck::CheckAll() {
    canMoveForward = false;
    AITriggerCheck* right = side(rightTrigger);
    AITriggerCheck* left = side(leftTrigger);
    canMoveRight = right && right->canMoveRight;
    canMoveLeft = left && left->canMoveLeft;
    AIPlayerController* ai = runner();
    if (!ai) return;

    bool moved = false;
    if (!canMoveRight && !canMoveLeft) {
        if (canPerform) {
            ai->Jump();
            moved = true;
        }
    } else if (canMoveRight && right->isRightTriggerFine && canPerform) {
        // The draw is made only when both sides have ground; 0 goes left and 1 goes right.
        if (canMoveLeft && engine::Random::Range(0, 2) == 0)
            ai->LeftTurn();
        else
            ai->RightTurn();
        moved = true;
    } else if (canMoveLeft && left->isLeftTriggerFine && canPerform) {
        ai->LeftTurn();
        moved = true;
    }
    // A gap without a move takes no lock, so the next frame tries again. For example, with ground
    // on the right only and the right sensor not fine, neither turn applies.
    if (!moved) return;
    Invoke("dalayTOPerform", kPerformLock);
    // While this is false CheckAll still refreshes the flags, but each branch that moves the
    // runner is closed until the delayed call reopens it.
    canPerform = false;
}

void AITriggerCheck::dalayTOPerform() {
    canPerform = true;
}

void AITriggerCheck::OnTriggerEnter(engine::Collider& other) {
    const std::string tag = other.tag();
    const bool slide = tag == "SlideObstacle", obstacle = tag == "Obstacle";
    if (isFront) {
        AIPlayerController* ai = runner();
        if (slide) {
            if (ai) ai->Roll();
            isForwardTriggerFine = false;
        } else if (obstacle) {
            if (ai) ai->Jump();
            isForwardTriggerFine = false;
        } else {
            isForwardTriggerFine = true;
        }
    } else if (isRight) {
        isRightTriggerFine = !(slide || obstacle);
    } else if (isLeft) {
        isLeftTriggerFine = !(slide || obstacle);
    }
}
