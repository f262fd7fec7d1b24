#include "engine/core/Time.h"

#include "engine/core/Engine.h"

namespace engine {

namespace {
TimeState& T() {
    return Engine::current().time();
}
}  // namespace

float Time::deltaTime() {
    return T().inFixedStep ? T().fixedDeltaTime : T().deltaTime;
}
float Time::unscaledDeltaTime() {
    return T().unscaledDeltaTime;
}
float Time::smoothDeltaTime() {
    return T().smoothDeltaTime;
}
float Time::time() {
    return static_cast<float>(T().inFixedStep ? T().fixedTime : T().time);
}
float Time::unscaledTime() {
    return static_cast<float>(T().unscaledTime);
}
float Time::realtimeSinceStartup() {
    return static_cast<float>(T().realtimeSinceStartup);
}
float Time::timeScale() {
    return T().timeScale;
}
void Time::SetTimeScale(float scale) {
    T().timeScale = scale < 0 ? 0 : scale;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
std::uint64_t Time::frameCount() {
    return T().frameCount;
}

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // Both ends included: draw on a fine integer grid over the closed interval.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    return minInclusive +
           (maxInclusive - minInclusive) * (static_cast<float>(d(gen_)) / float(1u << 24));
}

int Random::Range(int a, int b) {
    return Engine::current().random().Range(a, b);
}
float Random::Range(float a, float b) {
    return Engine::current().random().Range(a, b);
}
float Random::value() {
    return Engine::current().random().Value();
}
void Random::InitState(std::uint64_t seed) {
    Engine::current().random().Seed(seed);
}

}  // namespace engine
