// The player's runner: the power-ups its contacts and its revive start, and their ends.
//
// Timers are scheduled calls (booster, shield) or timed routines (magnet, coin doubler, spring);
// every pickup starts its own, so of two overlapping magnets the first timer to run out ends the
// magnet. The HUD's bar drains over whichever timed power-up started last. Every scene piece used
// here (icons, bar, sounds, the flight segment's roads and coins, the rocket) may be missing: it is
// then skipped without a word.
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "frontend/BGSoundManager.h"
#include "run/RunHud.h"
#include "run/camera/RunCamera.h"
#include "run/runner/PlyerMStright.h"
#include "run/runner/detail/RunnerShared.h"

using namespace run::runner;
using namespace run::runner::detail;
using run::RunHud;

namespace {

void MoveFlightCoins(LoopTrackCs& builder, float localY) {
    for (auto& coins : builder.SafeThemeCoins)
        if (coins)
            engine::Tween::MoveLocalTo(coins.get(), engine::Axes{.y = localY})
                .Time(tuning::kFlightCoinsTime)
                .Start();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Booster

void PlyerMStright::boosterStart(engine::GameObject& booster) {
    if (MyRigidBody) MyRigidBody->setVelocity({0, 0, 0});
    boosterEnabled = true;
    engine::Physics::setGravity({0, 0, 0});
    if (anim) anim->SetBool("Fly", true);
    SilenceRunningLoop();

    LoopTrackCs* builder = Track();
    if (builder) MoveFlightCoins(*builder, tuning::kFlightCoinsUp);
    RunHud* hud = RunHud::Live();
    if (hud && hud->SoundClip(RunHud::Sound::PowerUp)) {
        if (const RunHud::Clip& whoosh = hud->SoundClip(RunHud::Sound::PowerUp2))
            PlayEffect(whoosh);
        if (BGSoundManager* bg = BGSoundManager::Instance())
            bg->SetPitch(tuning::kBoosterMusicPitch);
    }

    if (myplayer)
        engine::Tween::MoveLocalTo(myplayer.get(), engine::Axes{.y = tuning::kFlyingBodyY})
            .Time(tuning::kBodyLiftTime)
            .Start();
    transform().Translate({0, tuning::kBoosterLift, 0});

    if (hud) hud->ShowIcon(RunHud::Icon::Booster, true);
    // Each pick-up's timer ends its own booster: an earlier one's pending end is dropped.
    CancelInvoke("BoosterEnd");
    Invoke("BoosterEnd", static_cast<float>(boosterDelay));
    PlayerVelocity *= tuning::kBoosterSpeedFactor;
    if (hud) hud->DrainTimerBar(static_cast<float>(boosterDelay));

    // The booster leaves its anchor; the track builder hangs it on another one when it places it.
    booster.transform().SetParent(nullptr, true);
    PushBack(booster);

    if (builder) {
        builder->isSpecialTheme = true;
        builder->DeactivePrevTheme();
    }
    LoopTrackCs::randomTheme = safeTheme;
    if (boosterRocket) boosterRocket->SetActive(true);
    countForMission(booster);
}

void PlyerMStright::BoosterEnd() {
    CancelInvoke("BoosterEnd");
    // A restore ends the booster whether or not one runs; only a running one gives its speed back.
    if (boosterEnabled) PlayerVelocity /= tuning::kBoosterSpeedFactor;
    if (RunHud* hud = RunHud::Live()) hud->ShowIcon(RunHud::Icon::Booster, false);
    LoopTrackCs* builder = Track();
    if (builder) builder->isSpecialTheme = false;
    boosterEnabled = false;
    if (anim) anim->SetBool("Fly", false);
    if (BGSoundManager* bg = BGSoundManager::Instance()) bg->SetPitch(1.f);
    // Gravity comes back through the per-frame ramp.
    if (myplayer)
        engine::Tween::MoveLocalTo(myplayer.get(), engine::Axes{.y = tuning::kRestingBodyY})
            .Time(tuning::kBodyDropTime)
            .Start();
    if (boosterRocket) boosterRocket->SetActive(false);
    StartCoroutine(comeDown(tuning::kPoseClearTime));
    if (!builder) return;
    for (std::size_t i = 0; i < builder->SafeThemeRoads.size() && i < 2; ++i)
        if (auto* road = builder->SafeThemeRoads[i].get()) road->setEnabled(true);
    MoveFlightCoins(*builder, tuning::kFlightCoinsDown);
}

// ---------------------------------------------------------------------------------------------
// Shield (granted by the revive countdown)

void PlyerMStright::shieldEnableFun() {
    if (boosterEnabled) return;
    RunHud* hud = RunHud::Live();
    if (hud) hud->ShowIcon(RunHud::Icon::Shield, true);
    if (MyRigidBody) MyRigidBody->setVelocity({0, 0, 0});
    shieldEnabled = true;
    Isjumpimg = false;
    if (LoopTrackCs* builder = Track(); builder && builder->ShieldEffect)
        builder->ShieldEffect->SetActive(true);
    CancelInvoke("ShieldEnd");
    Invoke("ShieldEnd", tuning::kShieldSeconds);
    if (hud) hud->DrainTimerBar(tuning::kShieldSeconds);
}

void PlyerMStright::ShieldEnd() {
    CancelInvoke("ShieldEnd");
    shieldEnabled = false;
    if (LoopTrackCs* builder = Track(); builder && builder->ShieldEffect)
        builder->ShieldEffect->SetActive(false);
    if (RunHud* hud = RunHud::Live()) hud->ShowIcon(RunHud::Icon::Shield, false);
}

// ---------------------------------------------------------------------------------------------
// Magnet and coin doubler

void PlyerMStright::startMagnet() {
    magnetEnabled = true;
    if (magnetTimer_) StopCoroutine(magnetTimer_);
    magnetTimer_ = StartCoroutine(magnetTimer());
}

engine::Coroutine PlyerMStright::magnetTimer() {
    co_await engine::WaitForSeconds(tuning::kMagnetSeconds);
    magnetEnabled = false;
    magnetTimer_ = 0;
    // The pulled coins park the icon above the runner; it goes back out of the way.
    if (run::RunCamera* cam = run::RunCamera::Live()) cam->ParkMagnetIcon();
}

void PlyerMStright::startCoinDoubler() {
    coinDoubler = true;
    RunHud* hud = RunHud::Live();
    if (hud) hud->ShowIcon(RunHud::Icon::CoinDoubler, true);
    if (doublerTimer_) StopCoroutine(doublerTimer_);
    doublerTimer_ = StartCoroutine(coinDoublerTimer());
    if (hud) hud->DrainTimerBar(tuning::kDoublerSeconds);
}

engine::Coroutine PlyerMStright::coinDoublerTimer() {
    co_await engine::WaitForSeconds(tuning::kDoublerSeconds);
    coinDoubler = false;
    doublerTimer_ = 0;
    if (RunHud* hud = RunHud::Live()) hud->ShowIcon(RunHud::Icon::CoinDoubler, false);
}

// ---------------------------------------------------------------------------------------------
// Shared

engine::Coroutine PlyerMStright::springWindow() {
    co_await engine::WaitForSeconds(tuning::kSpringWindow);
    Isjumpimg = false;
}
