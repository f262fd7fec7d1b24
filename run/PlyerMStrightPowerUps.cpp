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
#include "run/Gui_PlayArea.h"
#include "run/LoopTrackCs.h"
#include "run/PlyerMStright.h"
#include "run/camera/SmoothFollowCs.h"

namespace {

constexpr float kShieldSeconds = 5.f;
constexpr float kMagnetSeconds = 8.f;
constexpr float kDoublerSeconds = 10.f;
constexpr float kSpringWindow = 0.6f;    // the spring launch counts as a jump this long
constexpr float kBoosterLift = 40.f;     // the runner object rises this much into the flight lane
constexpr float kFlyingBodyY = 3.f;      // the body's local height in flight ...
constexpr float kRestingBodyY = -2.5f;   // ... and on foot
constexpr float kFlightCoinsUp = 50.f;   // flight coin rows rise to meet the flying runner ...
constexpr float kFlightCoinsDown = 5.f;  // ... and settle after the flight
constexpr float kBoosterMusicPitch = 1.3f;
constexpr float kPushBack = 200.f;

Gui_PlayArea* Hud() {
    return Gui_PlayArea::gui.get();
}

void MoveFlightCoins(LoopTrackCs& builder, float localY) {
    for (auto& coins : builder.SafeThemeCoins)
        if (coins)
            engine::Tween::MoveLocalTo(coins.get(), engine::Axes{.y = localY}).Time(0.5f).Start();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Booster

void PlyerMStright::boosterStart(engine::GameObject& booster) {
    if (MyRigidBody) MyRigidBody->setVelocity({0, 0, 0});
    boosterEnabled = true;
    engine::Physics::setGravity({0, 0, 0});
    if (anim) anim->SetBool("Fly", true);
    silenceRunningLoop();

    LoopTrackCs* builder = LoopTrackCs::looptrackCs.get();
    if (builder) MoveFlightCoins(*builder, kFlightCoinsUp);
    Gui_PlayArea* hud = Hud();
    if (hud && hud->powerUpSound) {
        if (hud->powerUpSound2) Gui_PlayArea::PlayEffect(hud->powerUpSound2);
        if (BGSoundManager* bg = BGSoundManager::Instance()) bg->SetPitch(kBoosterMusicPitch);
    }

    if (myplayer)
        engine::Tween::MoveLocalTo(myplayer.get(), engine::Axes{.y = kFlyingBodyY})
            .Time(2.f)
            .Start();
    transform().Translate({0, kBoosterLift, 0});

    if (hud) Gui_PlayArea::SetShown(hud->boosterIcon.get(), true);
    // Each pick-up's timer ends its own booster: an earlier one's pending end is dropped.
    CancelInvoke("BoosterEnd");
    Invoke("BoosterEnd", static_cast<float>(boosterDelay));
    PlayerVelocity *= 2.f;
    drainBoosterBar(static_cast<float>(boosterDelay));

    // The booster leaves its anchor; the track builder hangs it on another one when it places it.
    booster.transform().SetParent(nullptr, true);
    booster.transform().Translate({0, 0, -kPushBack});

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
    if (boosterEnabled) PlayerVelocity *= 0.5f;
    Gui_PlayArea* hud = Hud();
    if (hud) Gui_PlayArea::SetShown(hud->boosterIcon.get(), false);
    LoopTrackCs* builder = LoopTrackCs::looptrackCs.get();
    if (builder) builder->isSpecialTheme = false;
    boosterEnabled = false;
    if (anim) anim->SetBool("Fly", false);
    if (BGSoundManager* bg = BGSoundManager::Instance()) bg->SetPitch(1.f);
    // Gravity comes back through the per-frame ramp.
    if (myplayer)
        engine::Tween::MoveLocalTo(myplayer.get(), engine::Axes{.y = kRestingBodyY})
            .Time(0.5f)
            .Start();
    if (boosterRocket) boosterRocket->SetActive(false);
    StartCoroutine(comeDown(0.1f));
    if (!builder) return;
    for (std::size_t i = 0; i < builder->SafeThemeRoads.size() && i < 2; ++i)
        if (auto* road = builder->SafeThemeRoads[i].get()) road->setEnabled(true);
    MoveFlightCoins(*builder, kFlightCoinsDown);
}

// ---------------------------------------------------------------------------------------------
// Shield (granted by the revive countdown)

void PlyerMStright::shieldEnableFun() {
    if (boosterEnabled) return;
    Gui_PlayArea* hud = Hud();
    if (hud) Gui_PlayArea::SetShown(hud->shieldIcon.get(), true);
    if (MyRigidBody) MyRigidBody->setVelocity({0, 0, 0});
    shieldEnabled = true;
    Isjumpimg = false;
    if (LoopTrackCs* builder = LoopTrackCs::looptrackCs.get(); builder && builder->ShieldEffect)
        builder->ShieldEffect->SetActive(true);
    CancelInvoke("ShieldEnd");
    Invoke("ShieldEnd", kShieldSeconds);
    drainBoosterBar(kShieldSeconds);
}

void PlyerMStright::ShieldEnd() {
    CancelInvoke("ShieldEnd");
    shieldEnabled = false;
    if (LoopTrackCs* builder = LoopTrackCs::looptrackCs.get(); builder && builder->ShieldEffect)
        builder->ShieldEffect->SetActive(false);
    if (Gui_PlayArea* hud = Hud()) Gui_PlayArea::SetShown(hud->shieldIcon.get(), false);
}

// ---------------------------------------------------------------------------------------------
// Magnet and coin doubler

void PlyerMStright::startMagnet() {
    magnetEnabled = true;
    if (magnetTimer_) StopCoroutine(magnetTimer_);
    magnetTimer_ = StartCoroutine(magnetTimer());
}

engine::Coroutine PlyerMStright::magnetTimer() {
    co_await engine::WaitForSeconds(kMagnetSeconds);
    magnetEnabled = false;
    magnetTimer_ = 0;
    // The pulled coins park the icon above the runner; it goes back out of the way.
    if (SmoothFollowCs* cam = SmoothFollowCs::mee.get(); cam && cam->magnetIcon)
        cam->magnetIcon->transform().setPosition({0, 0, 0});
}

void PlyerMStright::startCoinDoubler() {
    coinDoubler = true;
    if (Gui_PlayArea* hud = Hud()) Gui_PlayArea::SetShown(hud->CDoubleIcon.get(), true);
    if (doublerTimer_) StopCoroutine(doublerTimer_);
    doublerTimer_ = StartCoroutine(coinDoublerTimer());
    drainBoosterBar(kDoublerSeconds);
}

engine::Coroutine PlyerMStright::coinDoublerTimer() {
    co_await engine::WaitForSeconds(kDoublerSeconds);
    coinDoubler = false;
    doublerTimer_ = 0;
    if (Gui_PlayArea* hud = Hud()) Gui_PlayArea::SetShown(hud->CDoubleIcon.get(), false);
}

// ---------------------------------------------------------------------------------------------
// Shared

void PlyerMStright::drainBoosterBar(float seconds) {
    Gui_PlayArea* hud = Hud();
    engine::GameObject* bar = hud ? hud->boosterBar.get() : nullptr;
    if (!bar) return;
    // A new drain replaces the one under way: the bar shows the power-up that started last.
    engine::Tween::Stop(bar);
    bar->transform().setLocalScale({1, 1, 1});
    engine::Tween::ScaleTo(bar, engine::Axes{.x = 0.f})
        .Time(seconds)
        .Ease(engine::EaseType::Linear)
        .Start();
}

engine::Coroutine PlyerMStright::springWindow() {
    co_await engine::WaitForSeconds(kSpringWindow);
    Isjumpimg = false;
}
