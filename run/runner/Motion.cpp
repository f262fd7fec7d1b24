// The player's runner: the frame and the moves.
//
// Each frame eases the body toward its lane, reads the touch (a swipe makes one move per touch, a
// tilt steers inside the water slide), casts the ground ray and forces the forward speed; the
// gravity steepens frame by frame while no booster flies. The four moves are the base class's
// slots, so a swipe, a move code and a launch all go through the same checks.
#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "frontend/MenuPage.h"
#include "missions/missionsScript.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "run/HelpController.h"
#include "run/HelpTriggerScript.h"
#include "run/Layers.h"
#include "run/RunHud.h"
#include "run/runner/PlyerMStright.h"
#include "run/runner/detail/RunnerShared.h"

using namespace run::runner;
using namespace run::runner::detail;

void PlyerMStright::Update() {
    if (run::RunHud::GamePaused()) return;
    if (!once) {
        once = true;
        if (!MenuPage::isSinglePlayer) idleAnimation();
    }
    if (StopRun) {
        settleHalted(engine::Time::deltaTime());
        return;
    }
    const float dt = engine::Time::deltaTime();
    if (moveIt) easeTowardLane(dt);
    if (engine::Input::GetMouseButtonDown(0)) {
        canPlayerMove = true;
        const engine::Vector3 m = engine::Input::mousePosition();
        currentPos = {m.x, m.y};
    }
    if (isTiltMode) steerByTilt(dt);
    if (!readTouch()) return;
    if (engine::Input::GetMouseButtonUp(0)) canPlayerMove = true;
    checkGround();
    applyMotion();
}

void PlyerMStright::easeTowardLane(float dt) {
    engine::Transform* b = body();
    if (!b) return;
    engine::Vector3 p = b->position();
    const float target = positionArray[static_cast<std::size_t>(std::clamp(currentIndex, 0, 2))].x;
    p.x += (target - p.x) * LaneEaseFraction(dt);
    b->setPosition(p);
}

void PlyerMStright::steerByTilt(float dt) {
    using tuning::kTiltBound;
    turning = engine::Input::acceleration().x;
    engine::Vector3 local = transform().localPosition();
    if (local.x >= -kTiltBound && local.x <= kTiltBound) {
        if (engine::Transform* b = body()) {
            engine::Vector3 p = b->position();
            p.x += turning;  // per frame, as the tilt reads
            b->setPosition(p);
        }
    }
    const float k = std::min(tuning::kTiltReturnRate * dt, 1.f);
    if (local.x <= -kTiltBound) local.x += (-kTiltBound - local.x) * k;
    if (local.x >= kTiltBound) local.x += (kTiltBound - local.x) * k;
    transform().setLocalPosition(local);
}

bool PlyerMStright::readTouch() {
    if (!engine::Input::GetMouseButton(0)) return true;
    // A mission popup freezes the runner's own handling while the finger is down.
    if (missionsScript::missionPopShowing) return false;
    const engine::Vector3 m = engine::Input::mousePosition();
    XX = m.x - currentPos.x;
    YY = m.y - currentPos.y;
    tempx = std::abs(XX);
    tempy = std::abs(YY);
    if (canPlayerMove && IsgameStarted) {
        if (const auto swipe = ClassifySwipe({XX, YY}, minimumDrag)) performSwipe(*swipe);
    }
    return true;
}

// A halted runner keeps no forward or sideways speed of its own: the death's push-back gives a
// short knock-back that dies away on the road, and the body then lies where it fell (with no
// friction on the feet it would otherwise slide backwards for ever).
void PlyerMStright::settleHalted(float dt) {
    engine::Rigidbody* rb = MyRigidBody.get();
    if (!rb || rb->isKinematic()) return;
    const engine::Vector3 v = rb->velocity();
    const float keep = std::exp(-tuning::kHaltedDamping * dt);
    rb->setVelocity({v.x * keep, v.y, v.z * keep});
}

void PlyerMStright::performSwipe(Swipe swipe) {
    // While the tutorial holds the game at a hint, only that hint's swipe counts. Between hints
    // the runner moves as ever: a first-time player who could not dodge a wall would otherwise
    // die at the same place run after run and never reach the hints that end the tutorial.
    if (HelpController::frozenAtHint() && !tutorialAccepts(swipe)) return;
    MoveCode code = MoveCode::Jump;
    switch (swipe) {
        case Swipe::Left:
            code = MoveCode::LeftTurn;
            break;
        case Swipe::Right:
            code = MoveCode::RightTurn;
            break;
        case Swipe::Jump:
            code = MoveCode::Jump;
            break;
        case Swipe::Roll:
            code = MoveCode::Roll;
            break;
    }
    canPlayerMove = false;
    inuputNumber = DigitValue(code);
    mPosPacket[0] = ToByte(code);
    PerformMove(code);
}

bool PlyerMStright::tutorialAccepts(Swipe swipe) {
    switch (swipe) {
        case Swipe::Jump:
            if (!HelpTriggerScript::showJumpHelp) return false;
            HelpController::canShowJump = false;
            HelpTriggerScript::showJumpHelp = false;
            break;
        case Swipe::Roll:
            if (!HelpTriggerScript::showRollHelp) return false;
            HelpController::canShowRoll = false;
            HelpTriggerScript::showRollHelp = false;
            break;
        case Swipe::Right:
            if (!HelpTriggerScript::showRightHelp) return false;
            HelpController::canShowRight = false;
            HelpTriggerScript::showRightHelp = false;
            break;
        case Swipe::Left:
            if (!HelpTriggerScript::showLeftHelp) return false;
            // The last hint: the tutorial ends here, for good.
            if (HelpController* help = HelpController::mee.get(); help && help->leftHelp)
                help->leftHelp->SetActive(false);
            HelpTriggerScript::showRightHelp = true;
            HelpTriggerScript::showRollHelp = true;
            HelpTriggerScript::showJumpHelp = true;
            HelpController::isHelpOn = false;
            PrefsX::SetBool(GameEnums::canShowHelp, false);
            break;
    }
    engine::Time::SetTimeScale(1.f);
    return true;
}

void PlyerMStright::checkGround() {
    engine::Transform* b = body();
    if (!b) return;
    // The ray looks only at the track's solids: from the body's pivot, high above the road, it
    // would otherwise meet the runner's own triggers and every coin under it.
    engine::RaycastHit hit;
    isGround =
        engine::Physics::Raycast(b->position(), -transform().up(), hit, tuning::kGroundRayLength,
                                 race::LayerBit(run::kGroundLayer)) &&
        hit.collider && hit.collider->tag().find("Ground") != std::string::npos;
    if (!isGround && transform().position().y < tuning::kFallDepth) startFallRoutine();
}

void PlyerMStright::applyMotion() {
    if (engine::Rigidbody* rb = MyRigidBody.get()) {
        const engine::Vector3 v = rb->velocity();
        rb->setVelocity({0, v.y, PlayerVelocity});  // sideways speed is always cancelled
    }
    if (!boosterEnabled) {
        engine::Vector3 g = engine::Physics::gravity();
        const float next = StepGravityRamp(g.y);
        if (next != g.y) {
            g.y = next;
            engine::Physics::setGravity(g);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Moves

void PlyerMStright::RightTurn() {
    changeLane(+1, "RightTurn");
}

void PlyerMStright::LeftTurn() {
    changeLane(-1, "LeftTurn");
}

void PlyerMStright::changeLane(int step, const char* flag) {
    if (isGround && !boosterEnabled && !IsInWaterSlide && MyRigidBody)
        MyRigidBody->AddForce({0, tuning::kHopForce, 0});
    currentIndex = std::clamp(currentIndex + step, 0, 2);
    if (!IsInWaterSlide) {
        if (anim) anim->SetBool(flag, true);
        StartCoroutine(laneComeDown(tuning::kLaneMoveFlagTime));
    }
    SilenceRunningLoop();
    PlayEffect(rightLeftSlide);
}

void PlyerMStright::Jump() {
    if (!isGround || Isjumpimg || boosterEnabled || IsInWaterSlide) return;
    PlayEffect(jumpClip);
    if (SoundManager* sm = SoundManager::Instance()) sm->SetVolume(tuning::kJumpSoundVolume);
    SilenceRunningLoop();
    if (MyRigidBody) MyRigidBody->AddForce({0, tuning::kJumpForce, 0});
    if (!StopRun) {
        Isjumpimg = true;
        if (anim) anim->SetBool("Jump", true);
    }
    StartCoroutine(comeDown(tuning::kJumpFlagTime));
}

void PlyerMStright::Roll() {
    if (boosterEnabled || IsInWaterSlide) return;
    PlayEffect(slideClip);
    if (isGround) {
        if (anim) anim->SetBool("Roll", true);
        SilenceRunningLoop();
        Invoke("clearRollFlag", tuning::kRollTime);
    } else if (MyRigidBody) {
        MyRigidBody->AddForce({0, -tuning::kSlamForce, 0});  // slam back down to the ground
    }
}

void PlyerMStright::clearRollFlag() {
    if (anim) anim->SetBool("Roll", false);
}

engine::Coroutine PlyerMStright::comeDown(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (StopRun) co_return;
    Isjumpimg = false;
    setMoveFlags(false, false);
}

// A lane change made in mid-jump ends only its own pose: the jump's pose, which carries the runner
// over an obstacle, lasts until the jump's own come-down, back near the road.
engine::Coroutine PlyerMStright::laneComeDown(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (StopRun) co_return;
    if (!Isjumpimg) {
        setMoveFlags(false, false);
    } else if (anim) {
        anim->SetBool("LeftTurn", false);
        anim->SetBool("RightTurn", false);
    }
}
