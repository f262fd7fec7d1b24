#include "run/trackobjects/RoatatCoinSet.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "run/LoopTrackCs.h"
#include "run/camera/SmoothFollowCs.h"
#include "run/runner/PlyerMStright.h"

namespace {

// The magnet pulls toward the middle of the body's trigger, where a coin is taken: the body's
// pivot stands high above it. A body without a trigger is its own target.
engine::Vector3 MagnetTarget(engine::GameObject& body) {
    for (engine::Collider* c : body.GetComponents<engine::Collider>())
        if (c->isTrigger()) return body.transform().TransformPoint(c->center());
    return body.transform().position();
}

}  // namespace

void RoatatCoinSet::Start() {
    Invoke("StartRotation", _delay);
}

void RoatatCoinSet::StartRotation() {
    _rot = true;
}

void RoatatCoinSet::Update() {
    const float dt = engine::Time::deltaTime();
    if (_rot) transform().Rotate({0.f, kSpinDegreesPerSecond * dt, 0.f});
    if (PlyerMStright::magnetEnabled && PlyerMStright::playerStraight) followMagnet(dt);
}

void RoatatCoinSet::followMagnet(float dt) {
    LoopTrackCs* builder = LoopTrackCs::looptrackCs.get();
    if (!builder || !builder->PlayerChild) return;
    const engine::Vector3 body = MagnetTarget(*builder->PlayerChild);
    if (SmoothFollowCs* cam = SmoothFollowCs::mee.get(); cam && cam->magnetIcon)
        cam->magnetIcon->transform().setPosition(body + engine::Vector3{0.f, kIconHeight, 0.f});

    range = engine::Distance(body, transform().position());
    if (range > kMagnetRange) return;
    if (runOnce) {
        runOnce = false;
        LooprunOnce = true;
        StartCoroutine(resetAfterTug(transform().localPosition()));
    }
    if (LooprunOnce)
        transform().setPosition(engine::MoveTowards(transform().position(), body, kPullSpeed * dt));
}

engine::Coroutine RoatatCoinSet::resetAfterTug(engine::Vector3 home) {
    tugHome_ = home;
    tugPending_ = true;
    co_await engine::WaitForSeconds(kPullSeconds);
    LooprunOnce = false;
    transform().setLocalPosition(home);
    co_await engine::WaitForSeconds(kRearmSeconds);
    runOnce = true;
    tugPending_ = false;
}

void RoatatCoinSet::OnDisable() {
    // Deactivation ends the reset routine; without this the object would stay wherever the
    // magnet had pulled it and never be tugged again.
    if (tugPending_) finishTug();
}

void RoatatCoinSet::finishTug() {
    LooprunOnce = false;
    transform().setLocalPosition(tugHome_);
    runOnce = true;
    tugPending_ = false;
}
