/*
 * Drives the player's runner: it turns touches and tilt into moves, keeps the forward speed, and
 * handles falling, death and the return to a restore point. Update is the centre; it stops early
 * on a pause or a halt, and otherwise steers, reads the touch, checks the ground and sets the
 * velocity. The runner's Rigidbody carries height and forward motion, while lanes are changed by
 * shifting the body object's x. StopRun is the switch shared by Fall, Restart2 and
 * restartCountDown; while it is set, steering and motion are skipped. Delayed steps run as
 * coroutines or by name through Invoke.
 */
#include "run/PlyerMStright.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "frontend/BGSoundManager.h"
#include "frontend/MenuPage.h"
#include "frontend/SoundManager.h"
#include "missions/missionsScript.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "race/PelkMultiManager.h"
#include "run/Gui_PlayArea.h"
#include "run/HelpController.h"
#include "run/HelpTriggerScript.h"
#include "run/LoopTrackCs.h"
#include "run/camera/SmoothFollowCs.h"

namespace {

// Forces in the physics engine's default (continuous) mode; their effect follows from the
// character template's mass (see scenes/run/Characters.h for the heights they give).
constexpr float kHopForce = 20000.f;
constexpr float kJumpForce = 36000.f;
constexpr float kSlamForce = 30000.f;
constexpr float kDeathPush = 30000.f;
constexpr float kHaltedDamping = 12.f;  // per second: the death's knock-back stops within ~2 units

constexpr float kGroundRayLength = 4.f;
constexpr float kFallDepth = -600.f;  // below this the runner has left the track for good
constexpr float kEffectVolume = 0.6f;
const engine::Vector3 kBodyRestoreLocal{0, 0, 3};

void PlayEffect(const std::shared_ptr<engine::AudioClip>& clip) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayAudioClip(clip, kEffectVolume);
}

Gui_PlayArea* Hud() {
    return Gui_PlayArea::gui.get();
}

void RestartRunMusic() {
    Gui_PlayArea* hud = Hud();
    if (!hud) return;
    if (BGSoundManager* bg = BGSoundManager::Instance()) bg->PlayAudioClip(hud->GameBgSound);
}

}  // namespace

// Invoke finds methods by these names, for example "startRunning" and "clearRollFlag", so a
// renamed method needs its entry and its callers' strings changed together.
const engine::MethodTable& PlyerMStright::methodTable() const {
    static const engine::MethodTable table = engine::MethodTable::Of<PlyerMStright>({
        {"startRunning", &PlyerMStright::startRunning},
        {"clearRollFlag", &PlyerMStright::clearRollFlag},
        {"Fall", &PlyerMStright::Fall},
        {"Restart2", &PlyerMStright::Restart2},
        {"BoosterEnd", &PlyerMStright::BoosterEnd},
        {"ShieldEnd", &PlyerMStright::ShieldEnd},
        {"shieldEnableFun", &PlyerMStright::shieldEnableFun},
        {"comeDown", &PlyerMStright::comeDown},
        {"fallRoutine", &PlyerMStright::fallRoutine},
    });
    return table;
}

engine::Transform* PlyerMStright::body() const {
    return myplayer ? &myplayer->transform() : nullptr;
}

void PlyerMStright::setMoveFlags(bool value, bool includeIdle) {
    engine::Animator* a = anim.get();
    if (!a) return;
    for (const char* flag : kMoveFlags) a->SetBool(flag, value);
    if (includeIdle) a->SetBool("Idle", value);
}

void PlyerMStright::silenceRunningLoop() {
    if (Gui_PlayArea* hud = Hud(); hud && hud->RuunerSorce) hud->RuunerSorce->volume = 0.f;
}

// ---------------------------------------------------------------------------------------------
// Start and the frame

void PlyerMStright::Awake() {
    BasePlayerForMulti::Awake();
}

void PlyerMStright::OnDestroy() {
    // comeDown, fallRoutine and restartCountDown touch members after their waits, so none may
    // resume once the runner is gone.
    StopAllCoroutines();
}

void PlyerMStright::Start() {
    // A run starts from the rest state of every power-up and of gravity, whatever the run before
    // it left behind (a run that ended during a booster flight left both changed).
    boosterEnabled = false;
    engine::Physics::setGravity({0, runner::kRestGravity, 0});
    currentIndex = 1;
    if (boosterRocket) boosterRocket->SetActive(false);
    if (LoopTrackCs* builder = LoopTrackCs::looptrackCs.get())
        PlayerVelocity = static_cast<float>(builder->characterSpeed);
    // In a race the runner waits for the start countdown; a single-player runner keeps the value
    // its template stores and is released by the run camera.
    if (!MenuPage::isSinglePlayer) StopRun = true;
    MyRigidBody = GetComponent<engine::Rigidbody>();
    if (engine::Transform* b = body()) {
        const engine::Vector3 p = b->position();
        // The three x values are the lane centres easeTowardLane steers to; y and z just record
        // the start pose.
        for (std::size_t i = 0; i < positionArray.size(); ++i)
            positionArray[i] = {myPlayerPos[i], p.y, p.z};
    }
    playerStraight = this;
    minimumDrag = runner::MinimumDragFor(engine::Screen::width());
    if (MenuPage::isSinglePlayer && playerArrow) playerArrow->SetActive(false);
    if (myttpic) myttpic->SetActive(false);
    PelkMultiManager::MyGameState = PelkMultiManager::GameState::Playing;
    magnetEnabled = false;
    shieldEnabled = false;
    IsInWaterSlide = false;
    LoopTrackCs::ComingTimes = 0;
    // IsgameStarted is set there, two seconds in, and readTouch performs no swipe until it is.
    Invoke("startRunning", 2.f);
    if (Gui_PlayArea* hud = Hud()) PlayEffect(hud->FruitSound);
}

void PlyerMStright::startRunning() {
    if (anim) anim->SetBool("Idle", false);
    IsgameStarted = true;
}

void PlyerMStright::Update() {
    if (Gui_PlayArea::gamePause) return;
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
    // False means a mission popup is showing with a finger down: the ground check and the velocity
    // are then left out for this frame.
    if (!readTouch()) return;
    if (engine::Input::GetMouseButtonUp(0)) canPlayerMove = true;
    checkGround();
    applyMotion();
}

// A halted runner keeps no forward or sideways speed of its own: the death's push-back gives a
// short knock-back that dies away on the road, and the body then lies where it fell (with no
// friction on the feet it would otherwise slide backwards for ever).
void PlyerMStright::settleHalted(float dt) {
    engine::Rigidbody* rb = MyRigidBody.get();
    if (!rb || rb->isKinematic()) return;
    const engine::Vector3 v = rb->velocity();
    // The exponential makes the decay independent of the frame rate: after 0.1 seconds about 30
    // percent of the speed is left, whether that was one frame or ten. Vertical speed is kept, so
    // the body still falls.
    const float keep = std::exp(-kHaltedDamping * dt);
    rb->setVelocity({v.x * keep, v.y, v.z * keep});
}

void PlyerMStright::easeTowardLane(float dt) {
    engine::Transform* b = body();
    if (!b) return;
    engine::Vector3 p = b->position();
    const float target = positionArray[static_cast<std::size_t>(std::clamp(currentIndex, 0, 2))].x;
    // Each frame covers a fraction of the gap that is left, so the move slows as it nears the
    // lane: with a fraction of 0.25, a gap of 8 shrinks to 6, then 4.5.
    p.x += (target - p.x) * runner::LaneEaseFraction(dt);
    b->setPosition(p);
}

void PlyerMStright::steerByTilt(float dt) {
    turning = engine::Input::acceleration().x;
    engine::Vector3 local = transform().localPosition();
    if (local.x >= -8.f && local.x <= 8.f) {
        if (engine::Transform* b = body()) {
            engine::Vector3 p = b->position();
            p.x += turning;  // per frame, as the tilt reads
            b->setPosition(p);
        }
    }
    // Beyond 8 units the runner is eased back to the edge, not snapped. At x = 10 and a 0.02
    // second frame k is 0.01, which gives 9.98; the cap at 1 prevents overshooting.
    const float k = std::min(0.5f * dt, 1.f);
    if (local.x <= -8.f) local.x += (-8.f - local.x) * k;
    if (local.x >= 8.f) local.x += (8.f - local.x) * k;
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
    // canPlayerMove makes it one swipe per touch; performSwipe clears it, otherwise the same drag
    // would count again in the next frame. A swipe the tutorial refuses leaves it set, so the
    // finger can go on to the right one.
    if (canPlayerMove && IsgameStarted) {
        if (const auto swipe = runner::ClassifySwipe({XX, YY}, minimumDrag)) performSwipe(*swipe);
    }
    return true;
}

void PlyerMStright::performSwipe(runner::Swipe swipe) {
    // While the tutorial holds the game at a hint, only that hint's swipe counts. Between hints
    // the runner moves as ever: a first-time player who could not dodge a wall would otherwise
    // die at the same place run after run and never reach the hints that end the tutorial.
    if (HelpTriggerScript::frozenAtHint() && !tutorialAccepts(swipe)) return;
    MoveCode code = MoveCode::Jump;
    switch (swipe) {
        case runner::Swipe::Left:
            code = MoveCode::LeftTurn;
            break;
        case runner::Swipe::Right:
            code = MoveCode::RightTurn;
            break;
        case runner::Swipe::Jump:
            code = MoveCode::Jump;
            break;
        case runner::Swipe::Roll:
            code = MoveCode::Roll;
            break;
    }
    canPlayerMove = false;
    inuputNumber = DigitValue(code);
    mPosPacket[0] = ToByte(code);
    PerformMove(code);
}

// Accepting has side effects: the hint's state is updated and the time scale goes back to 1, which
// ends the freeze. A refused swipe returns before any of that.
bool PlyerMStright::tutorialAccepts(runner::Swipe swipe) {
    switch (swipe) {
        case runner::Swipe::Jump:
            if (!HelpTriggerScript::showJumpHelp) return false;
            HelpController::canShowJump = false;
            HelpTriggerScript::showJumpHelp = false;
            break;
        case runner::Swipe::Roll:
            if (!HelpTriggerScript::showRollHelp) return false;
            HelpController::canShowRoll = false;
            HelpTriggerScript::showRollHelp = false;
            break;
        case runner::Swipe::Right:
            if (!HelpTriggerScript::showRightHelp) return false;
            HelpController::canShowRight = false;
            HelpTriggerScript::showRightHelp = false;
            break;
        case runner::Swipe::Left:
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
    engine::RaycastHit hit;
    // The ray starts at the body, which is what shifts between lanes. The tag need only contain
    // "Ground", so longer tags count too. Without a body isGround keeps its last value.
    isGround = engine::Physics::Raycast(b->position(), -transform().up(), hit, kGroundRayLength) &&
               hit.collider && hit.collider->tag().find("Ground") != std::string::npos;
    if (!isGround && transform().position().y < kFallDepth) startFallRoutine();
}

void PlyerMStright::applyMotion() {
    if (engine::Rigidbody* rb = MyRigidBody.get()) {
        const engine::Vector3 v = rb->velocity();
        // Vertical speed passes through untouched, so jump forces and gravity keep working.
        // Forward speed is written anew each time, which is how the stop in storeVelocityAndStop
        // takes effect.
        rb->setVelocity({0, v.y, PlayerVelocity});  // sideways speed is always cancelled
    }
    if (!boosterEnabled) {
        engine::Vector3 g = engine::Physics::gravity();
        const float next = runner::StepGravityRamp(g.y);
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
        MyRigidBody->AddForce({0, kHopForce, 0});
    // From index 2 a step of +1 is clamped back to 2, but the hop, the flag and the sound still
    // happen. On the water slide no flag is set, so comeDown is not needed.
    currentIndex = std::clamp(currentIndex + step, 0, 2);
    if (!IsInWaterSlide) {
        if (anim) anim->SetBool(flag, true);
        StartCoroutine(comeDown(0.2f));
    }
    silenceRunningLoop();
    PlayEffect(rightLeftSlide);
}

void PlyerMStright::Jump() {
    if (!isGround || Isjumpimg || boosterEnabled || IsInWaterSlide) return;
    PlayEffect(jumpClip);
    if (SoundManager* sm = SoundManager::Instance()) sm->SetVolume(90);
    silenceRunningLoop();
    if (MyRigidBody) MyRigidBody->AddForce({0, kJumpForce, 0});
    // Not set on a halted runner: comeDown returns early while StopRun holds and would not clear
    // them.
    if (!StopRun) {
        Isjumpimg = true;
        if (anim) anim->SetBool("Jump", true);
    }
    StartCoroutine(comeDown(0.6f));
}

void PlyerMStright::Roll() {
    if (boosterEnabled || IsInWaterSlide) return;
    PlayEffect(slideClip);
    if (isGround) {
        if (anim) anim->SetBool("Roll", true);
        silenceRunningLoop();
        Invoke("clearRollFlag", 0.8f);
    } else if (MyRigidBody) {
        MyRigidBody->AddForce({0, -kSlamForce, 0});  // slam back down to the ground
    }
}

void PlyerMStright::clearRollFlag() {
    if (anim) anim->SetBool("Roll", false);
}

// Ends a jump or lane change after its delay. The kMoveFlags and Isjumpimg are cleared together,
// whichever move started it; a runner halted in the meantime keeps its flags.
engine::Coroutine PlyerMStright::comeDown(float delay) {
    co_await engine::WaitForSeconds(delay);
    if (StopRun) co_return;
    Isjumpimg = false;
    setMoveFlags(false, false);
}

// ---------------------------------------------------------------------------------------------
// Falling, death and restore

void PlyerMStright::startFallRoutine() {
    if (falling_) return;  // one fall at a time: a pit floor and the depth check may both fire
    falling_ = true;
    StartCoroutine(fallRoutine());
}

engine::Coroutine PlyerMStright::fallRoutine() {
    co_await engine::WaitForSeconds(0.1f);
    silenceRunningLoop();
    if (Gui_PlayArea* hud = Hud(); hud && ownAudio && hud->waterSoundFail)
        ownAudio->PlayOneShot(hud->waterSoundFail, kEffectVolume);
    Fall();
    // Clearing the guard starts no second fall: Fall has set StopRun, which keeps Update from the
    // depth check, or Restart2 has already moved the runner back.
    falling_ = false;
}

void PlyerMStright::Fall() {
    Gui_PlayArea::OneShot = true;
    Gui_PlayArea::aaa = 5;
    StopRun = true;
    silenceRunningLoop();
    if (MyRigidBody) MyRigidBody->AddForce({0, 0, -kDeathPush});
    if (anim) {
        anim->SetBool("Dead", true);
        for (const char* flag : {"Jump", "LeftTurn", "RightTurn", "Roll", "Idle"})
            anim->SetBool(flag, false);
    }
    // The push above survives this: a continuous force acts in the next physics step, so the
    // runner is knocked back from rest and not from full speed.
    if (MyRigidBody) MyRigidBody->setVelocity({0, 0, 0});
    // Single-player: the HUD takes over with its revive offer. A race goes straight on.
    if (!MenuPage::isSinglePlayer &&
        PelkMultiManager::MyGameState == PelkMultiManager::GameState::Playing)
        Restart2();
}

// The order counts. The root moves first, then the body's local offset is set, and last its world
// x is put on the restore lane. currentIndex must take the same lane, or easeTowardLane would pull
// the body back to the old one.
void PlyerMStright::placeAtRestorePoint(const engine::Vector3& rootPosition, bool idle) {
    if (MyRigidBody) MyRigidBody->setUseGravity(true);
    StartCoroutine(comeDown(0.1f));
    transform().setPosition(rootPosition);
    if (engine::Transform* b = body()) {
        b->setLocalPosition(kBodyRestoreLocal);
        engine::Vector3 p = b->position();
        p.x = runner::RestoreLaneX(restoreIndex);
        b->setPosition(p);
    }
    currentIndex = restoreIndex;
    setMoveFlags(false, false);
    if (anim) anim->SetBool("Idle", idle);
    if (MyRigidBody) MyRigidBody->setVelocity({0, 0, 0});
}

// Placement comes before the camera move, which reads the new position. In single-player StopRun
// is cleared and then set again, so the runner is held until restartCountDown lets it go; in a
// race it runs on at once.
void PlyerMStright::Restart2() {
    StopRun = false;
    magnetEnabled = false;
    falling_ = false;
    if (TrackDead) TrackDead->SetActive(true);
    placeAtRestorePoint(playerRestore, true);
    if (Gui_PlayArea* hud = Hud()) hud->CancelInvoke("RotateAmount");
    if (MenuPage::isSinglePlayer) {
        StopRun = true;
        justRestarted = true;
        Gui_PlayArea::aaa = 5;
        StartCoroutine(restartCountDown());
    } else {
        StopRun = false;
        justRestarted = false;
    }
    ShieldEnd();
    BoosterEnd();
    if (SmoothFollowCs* cam = SmoothFollowCs::mee.get(); cam && cam->_mcam) {
        const engine::Vector3 p = transform().position();
        // For a runner restored at z 100 the camera goes to z 70 within 3 seconds, which is
        // shorter than the single-player countdown.
        engine::Tween::MoveTo(cam->_mcam.get(), engine::Vector3{p.x, p.y + 5.f, p.z - 30.f})
            .Time(3.f)
            .Start();
    }
    if (Gui_PlayArea* hud = Hud()) PlayEffect(hud->powerUpSound2);
    if (!MenuPage::isSinglePlayer) RestartRunMusic();
}

// Only moves the runner, at height 1 whatever height playerRestore holds; unlike Restart2 it
// leaves StopRun, shield and booster alone.
void PlyerMStright::setPlayerSafePosition() {
    placeAtRestorePoint({playerRestore.x, 1.f, playerRestore.z}, false);
}

engine::Coroutine PlyerMStright::restartCountDown() {
    Gui_PlayArea::gamePause = false;
    Gui_PlayArea* hud = Hud();
    // The HUD can be destroyed during the waits. The raw pointer is used only before the first
    // one; later accesses go through this Ref, which lives in the coroutine.
    engine::Ref<Gui_PlayArea> hudRef = hud;
    auto show = [&hudRef](const char* text) {
        if (hudRef) Gui_PlayArea::SetText(hudRef->waitText.get(), text);
    };
    if (hud) {
        Gui_PlayArea::SetShown(hud->StartKeysPop.get(), false);
        Gui_PlayArea::SetShown(hud->waitText.get(), true);
    }
    show("Wait");
    co_await engine::WaitForSeconds(0.5f);
    // Half a second of "Wait", one second each for 3, 2 and 1, and 1.2 for "GO" make 4.7 seconds
    // in which StopRun holds the runner.
    for (const char* step : {"3", "2", "1"}) {
        show(step);
        co_await engine::WaitForSeconds(1.f);
    }
    show("GO");
    co_await engine::WaitForSeconds(1.2f);
    StopRun = false;
    justRestarted = false;
    if (hudRef) Gui_PlayArea::SetShown(hudRef->waitText.get(), false);
    if (anim) anim->SetBool("Idle", false);
    shieldEnableFun();
    RestartRunMusic();
}

// ---------------------------------------------------------------------------------------------
// Mission popups

void PlyerMStright::storeVelocityAndStop() {
    // Saved before it is set to 0, which applyMotion then turns into a standstill. A second call
    // before the speed is restored would save 0, so calls must pair with GetStoredVelocity.
    storedVelocity = PlayerVelocity;
    PlayerVelocity = 0;
    if (anim) {
        storedAnimSpeed = anim->speed;
        anim->speed = 0.1f;
    }
}

// Restores the animation speed itself but only hands back the running speed; the caller must write
// it to PlayerVelocity to get the runner moving.
float PlyerMStright::GetStoredVelocity() {
    if (anim) anim->speed = storedAnimSpeed;
    return storedVelocity;
}
