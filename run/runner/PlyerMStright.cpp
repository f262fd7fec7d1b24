// The player's runner: its start, its death, the restore and the restart countdown, and the
// mission popups' stop. The frame and the moves are in Motion.cpp.
#include "run/runner/PlyerMStright.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Window.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "frontend/MenuPage.h"
#include "missions/MissionStage.h"
#include "race/PelkMultiManager.h"
#include "race/RaceTrack.h"
#include "run/RunHud.h"
#include "run/camera/RunCamera.h"
#include "run/runner/detail/RunnerShared.h"

using namespace run::runner;
using namespace run::runner::detail;
using run::RunHud;

namespace {
// A mission popup holds the player's runner while it covers the track.
void HoldRunner() {
    if (PlyerMStright* runner = PlyerMStright::playerStraight.get()) runner->storeVelocityAndStop();
}
void ReleaseRunner() {
    if (PlyerMStright* runner = PlyerMStright::playerStraight.get())
        runner->PlayerVelocity = runner->GetStoredVelocity();
}
[[maybe_unused]] const bool kRunnerPiecesProvided =
    missions::ProvideRunnerPieces({&HoldRunner, &ReleaseRunner});

// The computer runners (race/) follow the player's runner and respect its water slide.
BasePlayerForMulti* LivePlayerRunner() {
    return PlyerMStright::playerStraight.get();
}
bool PlayerInWaterSlide() {
    return PlyerMStright::IsInWaterSlide;
}
[[maybe_unused]] const bool kRunnerProvided =
    race::ProvidePlayerRunner(&LivePlayerRunner, &PlayerInWaterSlide);

}  // namespace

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

// ---------------------------------------------------------------------------------------------
// Start

void PlyerMStright::Awake() {
    BasePlayerForMulti::Awake();
}

void PlyerMStright::OnDestroy() {
    StopAllCoroutines();
}

void PlyerMStright::Start() {
    // A run starts from the rest state of every power-up and of gravity, whatever the run before
    // it left behind (a run that ended during a booster flight left both changed).
    boosterEnabled = false;
    engine::Physics::setGravity({0, kRestGravity, 0});
    currentIndex = 1;
    if (boosterRocket) boosterRocket->SetActive(false);
    if (LoopTrackCs* builder = Track())
        PlayerVelocity = static_cast<float>(builder->characterSpeed);
    // In a race the runner waits for the start countdown; a single-player runner keeps the value
    // its template stores and is released by the run camera.
    if (!MenuPage::isSinglePlayer) StopRun = true;
    MyRigidBody = GetComponent<engine::Rigidbody>();
    if (engine::Transform* b = body()) {
        const engine::Vector3 p = b->position();
        for (std::size_t i = 0; i < positionArray.size(); ++i)
            positionArray[i] = {myPlayerPos[i], p.y, p.z};
    }
    playerStraight = this;
    minimumDrag = MinimumDragFor(engine::Screen::width());
    if (MenuPage::isSinglePlayer && playerArrow) playerArrow->SetActive(false);
    if (myttpic) myttpic->SetActive(false);
    PelkMultiManager::MyGameState = PelkMultiManager::GameState::Playing;
    magnetEnabled = false;
    shieldEnabled = false;
    IsInWaterSlide = false;
    LoopTrackCs::ComingTimes = 0;
    Invoke("startRunning", tuning::kRunStartDelay);
    if (RunHud* hud = RunHud::Live()) PlayEffect(hud->SoundClip(RunHud::Sound::Fruit));
}

void PlyerMStright::startRunning() {
    if (anim) anim->SetBool("Idle", false);
    IsgameStarted = true;
}

// ---------------------------------------------------------------------------------------------
// What the track builder asks of the player's runner

run::TrackRunner* run::TrackRunner::Live() {
    return PlyerMStright::playerStraight.get();
}

void PlyerMStright::SpeedUp(float speedStep, float animSpeedStep) {
    PlayerVelocity += speedStep;
    if (anim) anim->speed += animSpeedStep;
}

void PlyerMStright::ShowRaceMarker() {
    if (playerArrow && !playerArrow->activeSelf()) playerArrow->SetActive(true);
}

// ---------------------------------------------------------------------------------------------
// Falling, death and restore

void PlyerMStright::startFallRoutine() {
    if (falling_) return;  // one fall at a time: a pit floor and the depth check may both fire
    falling_ = true;
    StartCoroutine(fallRoutine());
}

engine::Coroutine PlyerMStright::fallRoutine() {
    co_await engine::WaitForSeconds(tuning::kFallDelay);
    SilenceRunningLoop();
    if (RunHud* hud = RunHud::Live(); hud && ownAudio) {
        if (const RunHud::Clip& splash = hud->SoundClip(RunHud::Sound::WaterFail))
            ownAudio->PlayOneShot(splash, tuning::kEffectVolume);
    }
    Fall();
    falling_ = false;
}

void PlyerMStright::Fall() {
    RunHud::ArmReviveOffer();
    StopRun = true;
    ++raceFalls;
    SilenceRunningLoop();
    if (MyRigidBody) MyRigidBody->AddForce({0, 0, -tuning::kDeathPush});
    if (anim) {
        anim->SetBool("Dead", true);
        for (const char* flag : {"Jump", "LeftTurn", "RightTurn", "Roll", "Idle"})
            anim->SetBool(flag, false);
    }
    if (MyRigidBody) MyRigidBody->setVelocity({0, 0, 0});
    // Single-player: the HUD takes over with its revive offer. A race goes straight on.
    if (!MenuPage::isSinglePlayer &&
        PelkMultiManager::MyGameState == PelkMultiManager::GameState::Playing)
        Restart2();
}

void PlyerMStright::placeAtRestorePoint(const engine::Vector3& rootPosition, bool idle) {
    if (MyRigidBody) MyRigidBody->setUseGravity(true);
    StartCoroutine(comeDown(tuning::kPoseClearTime));
    transform().setPosition(rootPosition);
    if (engine::Transform* b = body()) {
        b->setLocalPosition(tuning::kBodyRestoreLocal);
        engine::Vector3 p = b->position();
        p.x = RestoreLaneX(restoreIndex);
        b->setPosition(p);
    }
    currentIndex = restoreIndex;
    setMoveFlags(false, false);
    if (anim) anim->SetBool("Idle", idle);
    if (MyRigidBody) MyRigidBody->setVelocity({0, 0, 0});
}

void PlyerMStright::Restart2() {
    StopRun = false;
    magnetEnabled = false;
    falling_ = false;
    if (TrackDead) TrackDead->SetActive(true);
    placeAtRestorePoint(playerRestore, true);
    if (RunHud* hud = RunHud::Live()) hud->CancelReviveCountdown();
    if (MenuPage::isSinglePlayer) {
        StopRun = true;
        justRestarted = true;
        RunHud::RefillReviveCount();
        StartCoroutine(restartCountDown());
    } else {
        StopRun = false;
        justRestarted = false;
    }
    ShieldEnd();
    BoosterEnd();
    if (run::RunCamera* cam = run::RunCamera::Live()) {
        const engine::Vector3 p = transform().position();
        cam->GlideTo({p.x, p.y + tuning::kRestoreCameraUp, p.z - tuning::kRestoreCameraBack},
                     tuning::kRestoreCameraGlide);
    }
    if (RunHud* hud = RunHud::Live()) PlayEffect(hud->SoundClip(RunHud::Sound::PowerUp2));
    if (!MenuPage::isSinglePlayer) {
        if (RunHud* hud = RunHud::Live()) hud->RestartRunMusic();
    }
}

void PlyerMStright::setPlayerSafePosition() {
    placeAtRestorePoint({playerRestore.x, 1.f, playerRestore.z}, false);
}

engine::Coroutine PlyerMStright::restartCountDown() {
    RunHud::Unpause();
    // Held across the waits: a HUD that goes away meanwhile is left alone.
    const engine::Ref<RunHud> hud = RunHud::Live();
    auto show = [&hud](const char* text) {
        if (hud) hud->ShowRestoreStep(text);
    };
    if (hud) hud->OpenRestoreCountdown();
    show("Wait");
    co_await engine::WaitForSeconds(tuning::kCountdownWait);
    for (const char* step : {"3", "2", "1"}) {
        show(step);
        co_await engine::WaitForSeconds(tuning::kCountdownStep);
    }
    show("GO");
    co_await engine::WaitForSeconds(tuning::kCountdownGo);
    StopRun = false;
    justRestarted = false;
    if (hud) hud->CloseRestoreCountdown();
    if (anim) anim->SetBool("Idle", false);
    shieldEnableFun();
    if (RunHud* live = RunHud::Live()) live->RestartRunMusic();
}

// ---------------------------------------------------------------------------------------------
// Mission popups

void PlyerMStright::storeVelocityAndStop() {
    storedVelocity = PlayerVelocity;
    PlayerVelocity = 0;
    if (anim) {
        storedAnimSpeed = anim->speed;
        anim->speed = tuning::kPopupAnimSpeed;
    }
}

float PlyerMStright::GetStoredVelocity() {
    if (anim) anim->speed = storedAnimSpeed;
    return storedVelocity;
}
