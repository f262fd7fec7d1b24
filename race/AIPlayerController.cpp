/*
 * Drives a computer runner: forward speed, lane changes, jumps, rolls, falls and restarts. Each
 * frame moves the body towards its lane, tests the ground and sets the velocity, while the move
 * methods add forces and set animation flags that timed routines clear again. Contacts with
 * obstacles lead to Fall(), which goes straight on to Restart2(). The restart uses the position
 * and lane saved at the last "startPoint" trigger, and StopRun switches the per-frame running off.
 */
#include "race/AIPlayerController.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "frontend/MenuPage.h"
#include "race/PelkMultiManager.h"
#include "race/RaceTrack.h"
#include "race/RunnerLayers.h"
#include "race/detail/ComputerRunner.h"

using namespace race::detail;
using GameState = PelkMultiManager::GameState;

// Start() hands "IgnoreColsWithPlayer" to Invoke as text, so the name there and the one in this
// table must stay the same.
const engine::MethodTable& AIPlayerController::methodTable() const {
    static const engine::MethodTable table = engine::MethodTable::Of<AIPlayerController>({
        {"IgnoreColsWithPlayer", &AIPlayerController::IgnoreColsWithPlayer},
        {"Fall", &AIPlayerController::Fall},
        {"Restart2", &AIPlayerController::Restart2},
    });
    return table;
}

engine::Rigidbody* AIPlayerController::rigidBody() {
    return GetComponent<engine::Rigidbody>();
}

void AIPlayerController::Start() {
    mee = this;
    currentIndex = 1;
    if (!MenuPage::isSinglePlayer) StopRun = true;  // a race releases it at "GO"
    BuildLaneAnchors(*this, myPlayerPos);
    playerStraight = this;
    feltDown = false;
    if (playerArrow) playerArrow->SetActive(false);
    if (myttpic) myttpic->SetActive(false);
    PelkMultiManager::MyGameState = GameState::Playing;
    Invoke("IgnoreColsWithPlayer", kIgnorePlayerDelay);
}

void AIPlayerController::OnDestroy() {
    StopAllCoroutines();
    // The shared references are cleared only if they still point here, because another runner's
    // Start() may have replaced them.
    if (mee.get() == this) mee.reset();
    if (playerStraight.get() == this) playerStraight.reset();
}

void AIPlayerController::Update() {
    if (!once) {
        if (!MenuPage::isSinglePlayer) idleAnimation();
        once = true;
    }
    if (!StopRun) {
        if (moveIt) EaseBodyToLane(*this, engine::Time::deltaTime());
        isGround = GroundBelow(*this, false);
        // One fall at a time: the drop goes on for a few frames before the fall restores it.
        if (!isGround && transform().position().y < kFallHeight && !fallPending_) {
            // StopRun stays false until the delayed Fall(), so this block runs again on the next
            // frames. The flag keeps those frames from starting a second FallDown(); Restart2()
            // clears it.
            fallPending_ = true;
            StartCoroutine(FallDown());
            if (myplayer) fallPos = myplayer->transform().position() - engine::Vector3{0, 2, 0};
            feltDown = true;
        }
        if (engine::Rigidbody* rb = rigidBody()) {
            const engine::Vector3 v = rb->velocity();
            // The vertical speed is kept so that jumps and gravity still act, while sideways speed
            // is dropped because lane changes come from easing the body. A velocity of (3, -5, 0)
            // becomes (0, -5, PlayerVelocity).
            rb->setVelocity({0, v.y, PlayerVelocity});
        }
    }
    if (!MenuPage::isSinglePlayer) catchUp();
}

// Far behind the player in a race, the runner is put back into the pack just behind it.
void AIPlayerController::catchUp() {
    BasePlayerForMulti* player = race::PlayerRunner();
    if (!player || PelkMultiManager::MyGameState != GameState::Playing) return;
    const engine::Vector3 target = player->transform().position();
    if (transform().position().z >= target.z - kCatchUpBehind) return;
    // Height and x are taken from the player along with the shifted z. The lane index is copied
    // too, so that the body eases to the player's lane and not back to the runner's old one.
    transform().setPosition(target - engine::Vector3{0, 0, kCatchUpPlace});
    currentIndex = player->currentIndex;
}

// ---------------------------------------------------------------------------------------------
// Moves

void AIPlayerController::RightTurn() {
    turn(+1, "RightTurn");
}

void AIPlayerController::LeftTurn() {
    turn(-1, "LeftTurn");
}

void AIPlayerController::turn(int step, const char* flag) {
    if (isGround)
        if (engine::Rigidbody* rb = rigidBody()) rb->AddForce({0, kHopForce, 0});
    // Lanes run from 0 to 2, so a right turn from lane 2 stays at 2, though the hop and the
    // animation still happen. The lane is changed before the water slide test, which skips only
    // the animation and its timer.
    currentIndex = std::clamp(currentIndex + step, 0, 2);
    if (race::PlayerInWaterSlide()) return;
    if (anim) anim->SetBool(flag, true);
    StartCoroutine(comeDown(kTurnFlagTime));
}

// A jump needs ground contact, so a second call in the air does nothing.
void AIPlayerController::Jump() {
    if (!isGround || boosterEnabled || race::PlayerInWaterSlide()) return;
    if (engine::Rigidbody* rb = rigidBody()) rb->AddForce({0, kJumpForce, 0});
    if (!StopRun && anim) anim->SetBool("Jump", true);
    StartCoroutine(comeDown(kJumpFlagTime));
}

void AIPlayerController::Roll() {
    if (race::PlayerInWaterSlide() || boosterEnabled) return;
    // On the ground the "Roll" flag is held for kRollTime, and that flag lets the runner pass a
    // "SlideObstacle". In the air the call only pushes the runner down and sets no flag.
    if (isGround) {
        if (anim) anim->SetBool("Roll", true);
        StartCoroutine(SlideDown(kRollTime));
    } else if (engine::Rigidbody* rb = rigidBody()) {
        rb->AddForce({0, -kSlamForce, 0});
    }
}

// ---------------------------------------------------------------------------------------------
// Falling and restarting

void AIPlayerController::Fall() {
    // StopRun is true only within this call, since Restart2() clears it before returning. The fall
    // is counted even when the body or the animator is missing.
    StopRun = true;
    ++raceFalls;
    if (engine::Rigidbody* rb = rigidBody(); rb && anim) {
        rb->AddForce({0, 0, -kDeathPush});
        SetDeadPose(anim.get());
        rb->setVelocity({0, 0, 0});
    }
    Restart2();
}

void AIPlayerController::Restart2() {
    StopRun = false;
    fallPending_ = false;
    engine::Rigidbody* rb = rigidBody();
    if (rb) rb->setUseGravity(true);
    // This timer clears the move flags that the last line of the method sets, provided the runner
    // has not been stopped by then.
    StartCoroutine(comeDown(kRestartFlagTime));
    transform().setPosition({playerRestore.x, restoreHeight, playerRestore.z});
    if (rb) rb->setVelocity({0, 0, 0});  // the fall's push must not carry over the restart
    currentIndex = restoreIndex;
    if (myplayer) {
        engine::Transform& body = myplayer->transform();
        const engine::Vector3 p = body.position();
        // Only the saved x is restored on the body; its present height and z are kept.
        body.setPosition({playerRestore2.x, p.y, p.z});
    }
    SetMoveFlags(anim.get(), true);
}

void AIPlayerController::IgnoreColsWithPlayer() {
    // The rule is set between two layers, so it covers the other colliders on those layers as well
    // as this runner's.
    engine::Physics::IgnoreLayerCollision(race::kRacerFeetLayer, race::kPlayerFeetLayer, true);
}

// ---------------------------------------------------------------------------------------------
// Timed routines

engine::Coroutine AIPlayerController::comeDown(float delay) {
    co_await engine::WaitForSeconds(delay);
    // A stopped runner keeps its flags, so a timer left over from an earlier move cannot change
    // the pose it was stopped in.
    if (!StopRun) SetMoveFlags(anim.get(), false);
}

engine::Coroutine AIPlayerController::SlideDown(float time) {
    co_await engine::WaitForSeconds(time);
    if (anim) anim->SetBool("Roll", false);
}

engine::Coroutine AIPlayerController::FallDown() {
    co_await engine::WaitForSeconds(kFallDelay);
    if (ownAudio) ownAudio->clip = fallClip;
    Fall();
}

engine::Coroutine AIPlayerController::getCameraDown() {
    co_await engine::WaitForSeconds(kCameraDownDelay);
    race::SetCameraOnGround(true);
}

// ---------------------------------------------------------------------------------------------
// Contacts

void AIPlayerController::OnTriggerEnter(engine::Collider& other) {
    const std::string tag = other.tag();
    const std::string& name = other.gameObject().name;
    if (tag == "Obstacle" && !boosterEnabled) Fall();
    // The finish counts only while the game state is Playing; in other states the trigger is
    // ignored.
    if (tag == "TheEnd" && PelkMultiManager::MyGameState == GameState::Playing) {
        finishGameNew();
        if (PelkMultiManager* race = PelkMultiManager::mee.get()) race->ReportFinish(*this);
    }
    if (name == "camNormalTrigger") StartCoroutine(getCameraDown());
    if (tag == "Ramp") {
        race::SetCameraOnGround(false);
        if (myplayer) playerY = myplayer->transform().position().y;
    }
    if (tag == "SlideObstacle" && !boosterEnabled && !Flag(anim, "Roll")) Fall();
    if (tag == "startPoint") {
        // These saved values are what Restart2() returns to. The position is the runner's own at
        // the moment of contact, while the lane is worked out from the x of the trigger object, so
        // a runner between lanes still gets a definite one.
        playerRestore = transform().position();
        if (myplayer) playerRestore2 = myplayer->transform().position();
        restoreIndex =
            RestoreLaneFromX(other.transform().position().x, kRestoreLaneBound, restoreIndex);
    }
}

void AIPlayerController::OnCollisionEnter(const engine::Collision& collision) {
    // The obstacle is recognised by its object name, not by a tag, so renaming it in the scene
    // would end these falls. The null test has to come first because the name is read through the
    // pointer.
    if (!collision.gameObject || collision.gameObject->name != "Box005" || boosterEnabled) return;
    if (ownAudio) ownAudio->clip = fallClip;
    Fall();
}
