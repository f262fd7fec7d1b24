// ParticleSystem — a simple emitter of camera-facing particles (sparks, splashes, coin bursts).
//
//     auto* ps = obj->AddComponent<ParticleSystem>();
//     ps->loop = false;  ps->emissionRate = 40;  ps->startColor = Color::Yellow();
//     ps->Play();  ...  ps->Stop();      // stops emitting; live particles fade out
//
// Particles leave the object's position inside a cone around its forward axis, fly at startSpeed
// under gravityModifier * 9.81 downwards, and blend from startColor to endColor over their
// lifetime. They live in world space, so moving the emitter leaves a trail. Simulation runs with
// scaled game time (a paused game freezes them) in every back end; drawing is one instanced batch.
// With playOnAwake the system starts by itself the first time it is simulated.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Colorable.h"
#include "engine/render/Drawable.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace engine {

class ParticleSystem final : public Drawable, public Colorable {
  public:
    ParticleSystem() : Drawable(RenderKind::Animated) {}
    struct Particle {
        Vector3 position, velocity;
        float age, lifetime, size;
    };

    bool playOnAwake = true;
    bool loop = true;
    float duration = 5.f;       // seconds of emission per cycle
    float emissionRate = 10.f;  // particles per second
    int burstCount = 0;         // particles emitted at once when a cycle starts
    float startLifetime = 1.f;
    float startSpeed = 5.f;
    float startSize = 0.5f;
    float coneAngle = 25.f;  // degrees around forward
    float gravityModifier = 0.f;
    // Added to every new particle's velocity: an emitter on a moving object gives its particles
    // the object's speed, so a burst stays around the object instead of falling behind it.
    Vector3 startVelocity{0, 0, 0};
    int maxParticles = 1000;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    BlendMode blend = BlendMode::Additive;
    std::shared_ptr<Texture> texture;  // null: a soft round dot

    void Play();
    void Stop(bool clear = false);  // stop emitting; with `clear`, remove live particles too
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool isPlaying() const { return playing_ || !particles_.empty(); }
    bool isEmitting() const { return playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }

    Color color() const override { return startColor; }
    void setColor(const Color& c) override { startColor = c; }

    void Tick(float deltaTime) override;
    void Submit(DrawCollector& out) const override;

  private:
    float Random01();
    void Spawn();

    std::vector<Particle> particles_;
    bool playing_ = false;
    bool autoStarted_ = false;
    float cycleTime_ = 0.f;
    float emitCarry_ = 0.f;
    std::uint64_t rng_ = 0;
};

}  // namespace engine
