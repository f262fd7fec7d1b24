/*
 * Turns move codes into calls on a runner's virtual moves, and holds the pose resets and the
 * finish the runners share. A message byte is first filtered to the four known digits, then
 * PerformMove tells the observer and calls the matching slot. A move made by calling a slot
 * directly does not reach the observer.
 */
#include "race/BasePlayerForMulti.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "race/RaceStage.h"

std::optional<BasePlayerForMulti::MoveCode> BasePlayerForMulti::MoveCodeFromByte(
    std::uint8_t byte) {
    switch (byte) {
        case '1':
            return MoveCode::LeftTurn;
        case '2':
            return MoveCode::RightTurn;
        case '3':
            return MoveCode::Jump;
        case '4':
            return MoveCode::Roll;
        default:
            return std::nullopt;
    }
}

void BasePlayerForMulti::PerformMove(MoveCode code) {
    // The observer is told first, whether or not the slot then does anything with the move.
    if (moveObserver) moveObserver(code);
    switch (code) {
        case MoveCode::LeftTurn:
            LeftTurn();
            break;
        case MoveCode::RightTurn:
            RightTurn();
            break;
        case MoveCode::Jump:
            Jump();
            break;
        case MoveCode::Roll:
            Roll();
            break;
    }
}

// Bytes after the first are ignored: the message "31" gives one jump and no turn.
bool BasePlayerForMulti::ApplyMoveMessage(std::span<const std::uint8_t> message) {
    if (message.empty()) return false;
    const auto code = MoveCodeFromByte(message.front());
    if (!code) return false;
    PerformMove(*code);
    return true;
}

// Without an animator nothing happens. "Fly" is not in the list, so it keeps its value through
// each of these resets.
void BasePlayerForMulti::setAnimationBools(bool idle) {
    engine::Animator* a = anim.get();
    if (!a) return;
    a->SetBool("Idle", idle);
    for (const char* name : {"Jump", "LeftTurn", "RightTurn", "Roll", "Dead"})
        a->SetBool(name, false);
}

void BasePlayerForMulti::runAnimation() {
    setAnimationBools(false);
}

void BasePlayerForMulti::idleAnimation() {
    setAnimationBools(true);
}

void BasePlayerForMulti::finishGameNew() {
    idleAnimation();
    // The finish is lit from a low evening angle.
    if (engine::Light* light = race::FinishLight())
        light->transform().setRotation(engine::Euler(150, 0, 0));
    StopRun = true;
    // A finished runner leaves the physics world: it must not slide on or be pushed around.
    if (auto* body = GetComponent<engine::Rigidbody>()) {
        body->setVelocity({0, 0, 0});
        engine::Destroy(body);
    }
}

// A derived Awake that skips this leaves `mee` empty and the two optional objects as the scene had
// them.
void BasePlayerForMulti::Awake() {
    mee = this;
    if (myttpic) myttpic->SetActive(false);
    if (boosterRocket) boosterRocket->SetActive(false);
}
