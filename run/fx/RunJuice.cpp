/*
 * Turns what the player's runner is doing into screen effects, without feeding anything back into
 * the run. Start decides once whether effects run at all and, if so, builds the emitters, streaks,
 * flash quad, labels and shadow. Update then polls the runner and eases, starts or stops the
 * continuous effects, while pickups arrive from outside through Picked and PickedCoins. A death
 * arms two countdowns, read by the flash and by the shake in LateUpdate. The shake offset is added
 * late in one frame and taken off at the next Update, so it does not build up in the camera's
 * position.
 */
#include "run/fx/RunJuice.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Renderer.h"
#include "frontend/Accessibility.h"
#include "run/TrackThemes.h"
#include "run/runner/PlyerMStright.h"

namespace run {

// Null while no run camera has claimed the slot in Start, so callers test the pointer first.
RunFx* RunFx::Live() {
    return fx::RunJuice::live.get();
}

}  // namespace run

namespace run::fx {

namespace {

constexpr float kBoostEase = 3.f;  // share of the booster's gap closed per second (exp.)
constexpr float kFlashAlpha = 0.45f;
constexpr float kTrailRate = 240.f;  // trail particles per second

// Picked also gives this colour to the label, so a word matches its sparkles; white covers a value
// outside the three cases.
engine::Color BurstColor(RunFx::Burst kind) {
    switch (kind) {
        case RunFx::Burst::Coin:
            return {1.f, 0.86f, 0.25f, 1.f};
        case RunFx::Burst::PowerUp:
            return {0.35f, 0.9f, 1.f, 1.f};
        case RunFx::Burst::Item:
            return {1.f, 0.45f, 0.85f, 1.f};
    }
    return engine::Color::White();
}

int BurstSize(RunFx::Burst kind) {
    return kind == RunFx::Burst::Coin ? 14 : 32;
}

// The colour of the character's shirt, for its trail; the default when the model has none.
engine::Color ShirtColor(const engine::GameObject* body, const engine::Color& fallback) {
    if (!body) return fallback;
    const engine::Transform* torso = body->transform().Find("Model/Parts/Torso");
    const auto* mesh = torso ? torso->gameObject().GetComponent<engine::MeshRenderer>() : nullptr;
    if (!mesh) return fallback;
    engine::Color c = mesh->color();
    // Only the hue comes from the mesh; the alpha stays that of the fallback (0.8 by default).
    c.a = fallback.a;
    return c;
}

engine::ParticleSystem* MakeEmitter(const char* name) {
    engine::GameObject* o = engine::GameObject::Create(name);
    auto* ps = o->AddComponent<engine::ParticleSystem>();
    ps->playOnAwake = false;
    ps->loop = true;
    // With no rate of its own, an emitter gives nothing until Emit asks for a count (sparkles) or
    // watchRunner sets a rate (trail).
    ps->emissionRate = 0;
    return ps;
}

}  // namespace

void RunJuice::Start() {
    engine::ClaimSingleton(live, this);
    const engine::Renderer* r = engine::Renderer::current();
    // Decided once: when false nothing is built, and the pickup calls and both frame updates
    // return early.
    active_ = !onlyWhenDrawn || (r && r->drawing());
    reducedMotion = reducedMotion || frontend::Accessibility::ReducedMotion();
    if (!camera) camera = gameObject().GetComponent<engine::Camera>();
    // watchRunner rewrites the field of view from this value every frame, so it must be read
    // before the first Update.
    if (camera) baseFov_ = camera->fieldOfView;
    if (active_) build();
}

void RunJuice::OnDestroy() {
    engine::ReleaseSingleton(live, this);
}

void RunJuice::build() {
    // Sparkles: a quick spray upwards, falling back under a little gravity.
    engine::ParticleSystem* s = MakeEmitter("PickupSparkles");
    s->transform().setEulerAngles({-90, 0, 0});
    s->startLifetime = 0.6f;
    s->startSpeed = 7.f;
    s->startSize = 0.7f;
    s->coneAngle = 70.f;
    s->gravityModifier = 0.6f;
    s->maxParticles = 200;
    s->endColor = {1.f, 1.f, 1.f, 0.f};
    sparkles_ = s;
    // Trail: slow dots left behind where the runner passed, shrinking out of sight.
    engine::ParticleSystem* t = MakeEmitter("SpeedTrail");
    t->transform().setEulerAngles({180, 0, 0});
    t->startLifetime = 0.3f;
    t->startSpeed = 1.5f;
    t->startSize = 0.45f;
    t->coneAngle = 20.f;
    // At 240 dots per second living 0.3 s, about 72 are alive at once, well under this cap.
    t->maxParticles = 120;
    t->blend = engine::BlendMode::Transparent;
    trail_ = t;
    if (camera) {
        lines_.Build(&camera->gameObject(), 28);
        // The flash: a see-through quad just past the near plane, wider than any view.
        engine::GameObject* f = engine::GameObject::Create("HitFlash");
        f->transform().SetParent(&camera->transform(), false);
        const float z = camera->nearClipPlane + 0.05f;
        f->transform().setLocalPosition({0, 0, z});
        // Scaling with z keeps the covered angle the same for any near plane: a unit quad reaches
        // 2z above and below the axis, about 63 degrees each way.
        f->transform().setLocalScale({z * 6.f, z * 4.f, 1.f});
        auto mat = engine::Material::Unlit({1.f, 0.2f, 0.15f, 0.f});
        mat->blend = engine::BlendMode::Transparent;
        f->AddComponent<engine::MeshRenderer>(engine::Mesh::Primitive(engine::PrimitiveType::Quad),
                                              mat);
        f->SetActive(false);
        flash_ = f;
    }
    labels_.Build(4);
    shadow_.Build();
}

void RunJuice::burst(Burst kind) {
    const PlyerMStright* runner = PlyerMStright::playerStraight.get();
    if (!sparkles_ || !runner || !runner->myplayer) return;
    sparkles_->startColor = BurstColor(kind);
    sparkles_->transform().setPosition(runner->myplayer->transform().position() +
                                       engine::Vector3{0, 0.6f, 0});
    sparkles_->Emit(BurstSize(kind));
}

void RunJuice::Picked(Burst kind, const std::string& label) {
    if (!active_) return;
    burst(kind);
    labels_.Show(label, BurstColor(kind));
}

void RunJuice::PickedCoins(int amount) {
    if (!active_) return;
    burst(Burst::Coin);
    labels_.Tally(amount, BurstColor(Burst::Coin));
}

void RunJuice::hit() {
    // Both countdowns then stay at zero, so the flash and the shake need no reduced-motion test of
    // their own.
    if (reducedMotion) return;
    shakeLeft_ = shakeSeconds;
    flashLeft_ = flashSeconds;
}

float RunJuice::flashAlpha() const {
    // The second test keeps a zero duration from dividing by zero. With 0.15 s left of 0.3 s the
    // alpha is 0.45 * 0.5 = 0.225.
    if (flashLeft_ <= 0.f || flashSeconds <= 0.f) return 0.f;
    return kFlashAlpha * flashLeft_ / flashSeconds;
}

bool RunJuice::trailOn() const {
    return trail_ && trail_->isEmitting();
}

void RunJuice::Update() {
    if (!active_) return;
    // Take last frame's shake away before anything moves the camera from where it really is.
    if (camera) camera->transform().setPosition(camera->transform().position() - shake_);
    // LateUpdate returns early once a shake is over, so an offset left here would be subtracted
    // every frame and the camera would creep away.
    shake_ = {0, 0, 0};
    watchRunner(engine::Time::deltaTime());
}

void RunJuice::watchRunner(float dt) {
    const PlyerMStright* runner = PlyerMStright::playerStraight.get();
    const bool running = runner && !runner->StopRun;
    const bool dead = runner && runner->StopRun && runner->anim && runner->anim->GetBool("Dead");
    // Only the change from alive to dead counts; otherwise the countdowns would be refilled for as
    // long as the runner lies dead.
    if (dead && !wasDead_) hit();
    wasDead_ = dead;

    const float boostGoal = running && PlyerMStright::boosterEnabled ? 1.f : 0.f;
    // The exponential makes the easing independent of frame rate: a 1/60 s step closes about 4.9%
    // of the gap, and two half steps land where one whole step does.
    boost_ += (boostGoal - boost_) * (1.f - std::exp(-kBoostEase * dt));
    // Easing only approaches zero, so the tail is cut to bring the field of view back to exactly
    // its base.
    if (boost_ < 1e-3f && boostGoal == 0.f) boost_ = 0.f;
    lines_.Update(dt, boost_);
    if (camera) camera->fieldOfView = baseFov_ + (reducedMotion ? 0.f : fovKick * boost_);

    if (runner && runner->myplayer) {
        const float speed = runner->ForwardSpeed();
        const engine::Vector3 body = runner->myplayer->transform().position();
        followRunner(body, {0, 0, running ? speed : 0.f});
        // The latch allows one attempt, so the model is not searched every frame.
        if (trail_ && !trailColoured_) {
            // The player's character is known once the track builder has picked it.
            trailColor = ShirtColor(runner->myplayer.get(), trailColor);
            trail_->startColor = trailColor;
            trail_->endColor = {trailColor.r, trailColor.g, trailColor.b, 0.f};
            trailColoured_ = true;
        }
        if (trail_) {
            const bool fast = running && speed >= run::track::kTopRunSpeed - 0.01f;
            // Play and Stop are called only on a change of state, not on every frame at top speed.
            if (fast && !trail_->isEmitting()) trail_->Play();
            if (!fast && trail_->isEmitting()) trail_->Stop();
            trail_->emissionRate = kTrailRate;
        }
        labels_.Update(dt, body);
        shadow_.Update(body);
    }
    shakeLeft_ = std::max(0.f, shakeLeft_ - dt);
    flashLeft_ = std::max(0.f, flashLeft_ - dt);
    if (flash_) {
        const float a = flashAlpha();
        if (a > 0.f && !flash_->activeSelf()) flash_->SetActive(true);
        if (a <= 0.f && flash_->activeSelf()) flash_->SetActive(false);
        // The quad has a material of its own from build, so writing to the shared one tints
        // nothing else.
        if (auto* m = flash_->GetComponent<engine::MeshRenderer>())
            m->sharedMaterial()->color.a = a;
    }
}

void RunJuice::followRunner(const engine::Vector3& body, const engine::Vector3& velocity) {
    // Bursts and the trail leave from the runner; a burst carries most of its speed so the
    // sparkles stay around it for their short life.
    if (sparkles_) sparkles_->startVelocity = velocity * 0.9f;
    if (trail_) trail_->transform().setPosition(body + engine::Vector3{0, 0.2f, -0.6f});
}

void RunJuice::LateUpdate() {
    if (!active_ || !camera || shakeLeft_ <= 0.f || shakeSeconds <= 0.f) return;
    shakeClock_ += engine::Time::deltaTime();
    // The swing shrinks in a straight line: with half the time left, 0.35 units become 0.175.
    const float k = shakeAmount * shakeLeft_ / shakeSeconds;
    // Two unequal frequencies and a phase shift keep x and y out of step, so the camera wanders
    // instead of sliding along one line.
    shake_ = {k * std::sin(shakeClock_ * 71.f), k * std::sin(shakeClock_ * 53.f + 1.3f), 0};
    camera->transform().setPosition(camera->transform().position() + shake_);
}

}  // namespace run::fx
