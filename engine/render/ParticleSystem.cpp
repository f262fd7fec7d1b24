/*
 * Simulates particles on the CPU and submits each live one as a quad. Tick first ages and moves
 * existing particles, then emits by rate and handles the end of the cycle. Emission depends on
 * playing_, but ageing does not, so particles outlive a Stop() that does not clear them.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"

namespace engine {

void ParticleSystem::Play() {
    // Calling Play() while already emitting neither restarts the cycle nor repeats the burst.
    if (!playing_) {
        cycleTime_ = 0.f;
        emitCarry_ = 0.f;
        if (burstCount > 0) Emit(burstCount);
    }
    playing_ = true;
    autoStarted_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    autoStarted_ = true;  // an explicit stop also cancels playOnAwake
    if (clear) particles_.clear();
}

float ParticleSystem::Random01() {
    // Its own generator (seeded from the instance id) so that effects never disturb the game's
    // seeded random sequence.
    if (rng_ == 0) rng_ = 0x9E3779B97F4A7C15ull ^ (GetInstanceID() * 0xBF58476D1CE4E5B9ull);
    // A xorshift step keeps a nonzero state nonzero, so zero can stand for "not seeded yet".
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 7;
    rng_ ^= rng_ << 17;
    // The top 24 bits fit a float exactly, so the result can be 0 but never reaches 1.
    return static_cast<float>(rng_ >> 40) / static_cast<float>(1ull << 24);
}

void ParticleSystem::Spawn() {
    // At the cap new particles are silently dropped; a negative cap counts as zero.
    if (static_cast<int>(particles_.size()) >= std::max(0, maxParticles)) return;
    // The square root spreads directions nearly evenly across the cone instead of crowding its
    // axis: at 25 degrees, a draw of 0.25 gives 12.5.
    const float angle = coneAngle * Mathf::Deg2Rad * std::sqrt(Random01());
    const float around = 2 * Mathf::PI * Random01();
    const Vector3 local{std::sin(angle) * std::cos(around), std::sin(angle) * std::sin(around),
                        std::cos(angle)};
    const Vector3 dir = transform().rotation() * local;
    particles_.push_back({transform().position(), dir * startSpeed + startVelocity, 0.f,
                          std::max(startLifetime, 1e-3f), startSize});
}

void ParticleSystem::Emit(int count) {
    if (particles_.capacity() < static_cast<std::size_t>(std::max(0, maxParticles)))
        particles_.reserve(static_cast<std::size_t>(std::max(0, maxParticles)));
    for (int i = 0; i < count; ++i) Spawn();
}

void ParticleSystem::Tick(float dt) {
    // Comes before the dt test, so a system first ticked with zero dt still starts and emits its
    // burst.
    if (playOnAwake && !autoStarted_) Play();
    if (dt <= 0.f) return;
    const Vector3 gravity{0, -9.81f * gravityModifier, 0};
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap and the index stays put, so the moved one is still
            // updated in this tick.
            p = particles_.back();  // order does not matter for additive sprites
            particles_.pop_back();
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        ++i;
    }
    if (!playing_) return;
    emitCarry_ += std::max(0.f, emissionRate) * dt;
    // Fractions carry over between ticks: at 10 per second and dt 0.016 each tick adds 0.16, so
    // the seventh reaches 1.12, emits one and keeps 0.12.
    const int n = static_cast<int>(emitCarry_);
    emitCarry_ -= n;
    Emit(n);
    cycleTime_ += dt;
    if (cycleTime_ >= duration) {
        if (loop) {
            // Subtracting keeps the overshoot, so 5.02 of 5 seconds continues at 0.02. The minimum
            // still takes time off when duration is zero.
            cycleTime_ -= std::max(duration, 1e-3f);
            if (burstCount > 0) Emit(burstCount);
        } else {
            playing_ = false;
        }
    }
}

void ParticleSystem::Submit(DrawCollector& out) const {
    const Quaternion facing = out.view().rotation;  // billboards turn with the camera
    const Matrix4 rot = glm::mat4_cast(facing);
    for (const Particle& p : particles_) {
        // Stays below 1, because Tick removes a particle once its age reaches its lifetime; Spawn
        // keeps the lifetime above zero.
        const float t = p.age / p.lifetime;
        const Color c = Lerp(startColor, endColor, t);
        Matrix4 model = rot;
        model[0] *= p.size;
        model[1] *= p.size;
        model[3] = Vector4(p.position, 1);
        out.AddQuad(texture ? texture.get() : out.particleTexture(), model, c, Vector4{1, 1, 0, 0},
                    blend == BlendMode::Opaque ? BlendMode::Transparent : blend, sortingOrder);
    }
}

}  // namespace engine
