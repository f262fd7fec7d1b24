#include "run/camera/SmoothFollowCs.h"

#include <cmath>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/Tween.h"
#include "frontend/MenuPage.h"
#include "race/PelkMultiManager.h"
#include "race/RaceStage.h"
#include "race/RaceTrack.h"
#include "run/RunHud.h"
#include "run/runner/PlyerMStright.h"

using GameState = PelkMultiManager::GameState;

namespace {

PlyerMStright* playerRunner() {
    return PlyerMStright::playerStraight.get();
}

// The race manager (race/) places ranked racers on the live camera's podium.
engine::GameObject* LivePodiumPlace(int rank) {
    SmoothFollowCs* camera = SmoothFollowCs::mee.get();
    if (!camera || rank < 1 || rank > static_cast<int>(camera->rankspos.size())) return nullptr;
    return camera->rankspos[static_cast<std::size_t>(rank - 1)].get();
}
[[maybe_unused]] const bool kPodiumProvided = race::ProvidePodiumPlaces(&LivePodiumPlace);

// The computer runners (race/) tell the camera about ramps.
void CameraOnGround(bool on) {
    if (SmoothFollowCs* camera = SmoothFollowCs::mee.get()) camera->runOnGround = on;
}
void CameraOnBalls(bool on) {
    if (SmoothFollowCs* camera = SmoothFollowCs::mee.get()) camera->runOnballs = on;
}
[[maybe_unused]] const bool kCameraProvided = race::ProvideCamera(&CameraOnGround, &CameraOnBalls);

}  // namespace

run::RunCamera* run::RunCamera::Live() {
    return SmoothFollowCs::mee.get();
}

void SmoothFollowCs::GlideTo(const engine::Vector3& view, float seconds) {
    if (_mcam) engine::Tween::MoveTo(_mcam.get(), view).Time(seconds).Start();
}

void SmoothFollowCs::LeaveGround() {
    runOnGround = false;
}

void SmoothFollowCs::ParkMagnetIcon() {
    if (magnetIcon) magnetIcon->transform().setPosition({0, 0, 0});
}

void SmoothFollowCs::Start() {
    // A single-player run begins when the camera does; a race only at the start countdown's "GO".
    if (PlyerMStright* r = playerRunner(); r && MenuPage::isSinglePlayer) r->StopRun = false;
    mee = this;
    runOnGround = true;
    startPoint = transform().position().z;
    if (endParticle && endParticle->activeSelf()) endParticle->SetActive(false);
}

void SmoothFollowCs::OnDestroy() {
    if (mee.get() == this) mee.reset();
}

void SmoothFollowCs::Update() {
    PlyerMStright* r = playerRunner();
    if (!target && r && r->myplayer) target = r->myplayer.get();

    const float dt = engine::Time::deltaTime();
    const GameState state = PelkMultiManager::MyGameState;
    if (state == GameState::Playing) {
        if (!target || !r) return;
        if (!r->StopRun) {
            followRunner(dt);
            updateDistance();
            setDropsPlaying(false);
        } else {
            holdDeathView();
            setDropsPlaying(true);
        }
    } else if (state == GameState::Finished || state == GameState::InRankingPage) {
        glideToEnd(dt);
    }
}

void SmoothFollowCs::followRunner(float dt) {
    const PlyerMStright& r = *playerRunner();
    const engine::Vector3 follow = target->transform().TransformPoint({0, height, -distance});
    const float k1 = engine::Mathf::Clamp01(dt * damping);
    engine::Vector3 cam = engine::Lerp(transform().position(), follow, k1);

    // In the air and during a booster the camera reacts four times faster; a booster also keeps
    // it closer behind the runner.
    const bool fast = PlyerMStright::boosterEnabled || !r.isGround;
    const float k = fast ? engine::Mathf::Clamp01(4.f * dt * damping) : k1;
    const float offset = PlyerMStright::boosterEnabled ? -2.5f : -4.5f;
    requiredPos = {cam.x, cam.y - 0.5f * k, cam.z + (follow.z + offset - cam.z) * k};
    transform().setPosition(requiredPos);
}

void SmoothFollowCs::updateDistance() {
    // The runner's true z: a long run moves the world back now and then (run/WorldRecentre.h),
    // and the engine keeps the exact total of those moves.
    const double z = engine::Engine::current().worldOrigin().z +
                     static_cast<double>(playerRunner()->transform().position().z);
    if (MenuPage::isSinglePlayer) {
        const double distance = z * 0.25;
        distanceTravelledFloat = static_cast<float>(distance);
        distanceTraveled = static_cast<int>(std::nearbyint(distance));  // halves to even
    } else {
        // The race count lags one frame behind: it shows the previous frame's value.
        distanceTravelledFloat = static_cast<float>(startPoint + z / 10.0);
        distanceTraveled = engine::Mathf::RoundToInt(distanceTravelledTemp);
    }
    distanceTravelledTemp = distanceTravelledFloat;
    if (distanceTraveled >= 0) showDistance();
}

void SmoothFollowCs::holdDeathView() {
    if (failed) return;
    // On the ground the death is seen from high above and behind; past a ramp the runner may be
    // anywhere in the air, so the camera stays where it is.
    if (runOnGround) {
        const engine::Vector3 p = transform().position();
        transform().setPosition({p.x, 8.f, p.z - 10.f});
    }
    failed = true;
}

void SmoothFollowCs::glideToEnd(float dt) {
    if (!EndCamPos) return;
    const float k = 0.5f * dt * damping;
    const engine::Transform& end = EndCamPos->transform();
    transform().setPosition(engine::Lerp(transform().position(), end.position(), k));
    transform().setRotation(
        engine::Slerp(transform().rotation(), end.rotation(), engine::Mathf::Clamp01(k)));
}

void SmoothFollowCs::setDropsPlaying(bool playing) {
    if (!dropsEffect) return;
    auto* drops = dropsEffect->GetComponent<engine::ParticleSystem>();
    if (!drops) return;
    if (playing)
        drops->Play();  // keeps playing; a running system is not restarted
    else if (drops->isEmitting())
        drops->Stop();
}

void SmoothFollowCs::showDistance() {
    if (run::RunHud* hud = run::RunHud::Live()) hud->ShowDistance(distanceTraveled);
}
