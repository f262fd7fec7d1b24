/*
 * Runs a racer's body on commands from outside. A move adds a force, shifts currentIndex or raises
 * an animator flag, and a timed coroutine lowers the flag again; Update holds the forward speed
 * and eases the body to its lane. The height test in Update and the contact handlers lead to Fall,
 * which in a running race goes straight on to Restart2. StopRun gates Update, so while it is set
 * the runner neither advances nor notices that it is falling.
 */
#include "race/Opponent.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "frontend/MenuPage.h"
#include "race/PelkMultiManager.h"
#include "race/RaceTrack.h"
#include "race/detail/ComputerRunner.h"

using namespace race::detail;
using GameState = PelkMultiManager::GameState;

namespace {

// Fall restarts the runner only while this holds, so one that falls after the race has finished
// stays down.
bool RaceRunning() {
    return !MenuPage::isSinglePlayer && PelkMultiManager::MyGameState == GameState::Playing;
}

}  // namespace

const engine::MethodTable& Opponent::methodTable() const {
    static const engine::MethodTable table = engine::MethodTable::Of<Opponent>({
        {"Fall", &Opponent::Fall},
        {"Restart2", &Opponent::Restart2},
    });
    return table;
}

engine::Rigidbody* Opponent::rigidBody() {
    return GetComponent<engine::Rigidbody>();
}

void Opponent::Start() {
    currentIndex = 1;
    if (boosterRocket) boosterRocket->SetActive(false);
    // In single player the runner moves from the first frame at 60. In a race it takes the track's
    // speed, or keeps the PlayerVelocity it already has when the track gives none, and then waits
    // with StopRun set until releaseAllRacers clears it.
    if (MenuPage::isSinglePlayer)
        PlayerVelocity = kSinglePlayerSpeed;
    else if (const auto speed = race::TrackRaceSpeed())
        PlayerVelocity = *speed;
    if (!MenuPage::isSinglePlayer) StopRun = true;
    BuildLaneAnchors(*this, myPlayerPos);
    feltDown = false;
    if (opponentArrow) opponentArrow->SetActive(false);
}

void Opponent::OnDestroy() {
    StopAllCoroutines();
}

void Opponent::Update() {
    if (StopRun) return;
    isGround = GroundBelow(*this, true);
    // The height stays below the limit for many frames while FallDown waits, so fallPending_ lets
    // only the first of them start the coroutine. At y = -7 with no ground below one fall begins;
    // at exactly -6 none does.
    if (!isGround && transform().position().y < kFallHeight && !fallPending_) {
        fallPending_ = true;
        StartCoroutine(FallDown());
        if (myplayer) fallPos = myplayer->transform().position() - engine::Vector3{0, 2, 0};
        feltDown = true;
    }
    if (engine::Rigidbody* rb = rigidBody()) {
        const engine::Vector3 v = rb->velocity();
        // Only the vertical speed is kept, so that gravity and jump forces go on working. Sideways
        // speed is zeroed because lane changes come from EaseBodyToLane, and forward speed is
        // rewritten each frame so that contacts cannot slow the runner for long.
        rb->setVelocity({0, v.y, PlayerVelocity});
    }
    if (moveIt) EaseBodyToLane(*this, engine::Time::deltaTime());
}

// ---------------------------------------------------------------------------------------------
// Moves

void Opponent::RightTurn() {
    turn(+1, "RightTurn");
}

void Opponent::LeftTurn() {
    turn(-1, "LeftTurn");
}

void Opponent::turn(int step, const char* flag) {
    if (isGround && !boosterEnabled)
        if (engine::Rigidbody* rb = rigidBody()) rb->AddForce({0, kHopForce, 0});
    // The index stays within the three lanes: a right turn from lane 2 gives 3, clamped back to 2,
    // so the runner hops and shows the turn pose but keeps its lane.
    currentIndex = std::clamp(currentIndex + step, 0, 2);
    if (anim) anim->SetBool(flag, true);
    StartCoroutine(comeDown(kTurnFlagTime));
}

void Opponent::Jump() {
    // A jump in the air is dropped, not queued, so jumps cannot be stacked.
    if (!isGround || boosterEnabled) return;
    if (engine::Rigidbody* rb = rigidBody()) rb->AddForce({0, kJumpForce, 0});
    if (!StopRun && anim) anim->SetBool("Jump", true);
    StartCoroutine(comeDown(kJumpFlagTime));
}

void Opponent::Roll() {
    if (boosterEnabled) return;
    if (isGround) {
        if (anim) anim->SetBool("Roll", true);
        StartCoroutine(SlideDown(kRollTime));
    } else if (engine::Rigidbody* rb = rigidBody()) {
        // In the air the move pushes the runner down instead. The "Roll" flag stays as it was, so
        // this push alone does not protect against a "SlideObstacle".
        rb->AddForce({0, -kSlamForce, 0});
    }
}

// ---------------------------------------------------------------------------------------------
// Falling and restarting

void Opponent::Fall() {
    // Set before the restart check because Restart2 clears it again: in a running race the stop
    // lasts only for this call, otherwise it remains.
    StopRun = true;
    ++raceFalls;
    if (engine::Rigidbody* rb = rigidBody(); rb && anim) {
        rb->AddForce({0, 0, -kDeathPush});
        SetDeadPose(anim.get());
        rb->setVelocity({0, 0, 0});
    }
    if (RaceRunning())
        Restart2();
    else
        fallPending_ = false;
}

void Opponent::Restart2() {
    StopRun = false;
    fallPending_ = false;
    engine::Rigidbody* rb = rigidBody();
    if (rb) rb->setUseGravity(true);
    SetMoveFlags(anim.get(), false);
    const engine::Transform* hero = race::HeroTransform();
    const engine::Vector3 here = transform().position();
    // With no hero the parking is skipped. At a distance of exactly 200 the runner is parked, at
    // 199 it is restored. Parked at -10, it is below the fall height with StopRun cleared, so
    // Update starts another delayed fall that returns here and measures the distance again.
    if (hero && engine::Distance(here, hero->position()) >= kParkDistance) {
        // Far from the hero: out of sight under the track until it is near enough again.
        tempVec = {here.x, kParkHeight, here.z};
        transform().setPosition(tempVec);
        return;
    }
    tempVec = {playerRestore.x, restoreHeight, playerRestore.z};
    transform().setPosition(tempVec);
    if (rb) rb->setVelocity({0, 0, 0});  // the fall's push must not carry over the restart
    // The lane must go back together with the position, or Update would ease the body towards the
    // lane it fell in.
    currentIndex = restoreIndex;
    if (myplayer) {
        engine::Transform& body = myplayer->transform();
        const engine::Vector3 p = body.position();
        // Only x is restored on the body; its current height and z are kept.
        body.setPosition({playerRestore2.x, p.y, p.z});
    }
}

// ---------------------------------------------------------------------------------------------
// Timed routines

engine::Coroutine Opponent::comeDown(float delay) {
    co_await engine::WaitForSeconds(delay);
    // A runner that has fallen and stays down is skipped, so an old move timer does not disturb
    // its dead pose.
    if (!StopRun) SetMoveFlags(anim.get(), false);
}

engine::Coroutine Opponent::SlideDown(float time) {
    co_await engine::WaitForSeconds(time);
    if (anim) anim->SetBool("Roll", false);
}

engine::Coroutine Opponent::FallDown() {
    co_await engine::WaitForSeconds(kFallDelay);
    Fall();
}

engine::Coroutine Opponent::getCameraDown() {
    co_await engine::WaitForSeconds(kCameraDownDelay);
    race::SetCameraOnGround(true);
}

// ---------------------------------------------------------------------------------------------
// Contacts

void Opponent::OnTriggerEnter(engine::Collider& other) {
    const std::string tag = other.tag();
    const std::string& name = other.gameObject().name;
    const bool race = !MenuPage::isSinglePlayer;
    if (tag == "Obstacle" && race && !boosterEnabled) Fall();
    if (name == "camNormalTrigger") StartCoroutine(getCameraDown());
    if (tag == "Ramp") {
        race::SetCameraOnGround(false);
        if (myplayer) playerY = myplayer->transform().position().y;
    }
    // Rolling is read from the animator flag, so the protection lasts until SlideDown lowers it
    // after kRollTime.
    if (tag == "SlideObstacle" && race && !Flag(anim, "Roll")) Fall();
    // Passing a start point records all that Restart2 needs: the root position, the body position
    // and the lane. A point at x = 3 gives lane 2, one at x = 0 gives lane 1 and one at x = -3
    // gives lane 0.
    if (tag == "startPoint") {
        playerRestore = other.transform().position();
        if (myplayer) playerRestore2 = myplayer->transform().position();
        restoreIndex =
            RestoreLaneFromX(other.transform().position().x, kRestoreLaneBound, restoreIndex);
    }
}

void Opponent::OnCollisionEnter(const engine::Collision& collision) {
    const engine::GameObject* obj = collision.gameObject;
    if (!obj) return;
    // Unlike the tagged obstacles this one also fells the runner in single player, where Fall
    // leaves it down.
    if (obj->name == "Box005" && !boosterEnabled) Fall();
    if (obj->name == "ramp" || obj->name == "ramp2") {
        race::SetCameraOnGround(false);
        race::SetCameraOnBalls(obj->name == "ramp2");
        if (myplayer) playerY = myplayer->transform().position().y;
    }
}
