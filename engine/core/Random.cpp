/*
 * Draws integers and floats from one generator and lets static calls reach the source held by the
 * current engine.
 */
#include "engine/core/Random.h"

#include <utility>

#include "engine/core/Engine.h"

namespace engine {

int RandomSource::Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // The distribution includes both its ends, hence the -1: Range(0, 3) draws from 0 to 2.
    std::uniform_int_distribution<int> d(minInclusive, maxExclusive - 1);
    return d(gen_);
}

float RandomSource::Range(float minInclusive, float maxInclusive) {
    if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
    // Both ends included: draw on a fine integer grid over the closed interval.
    std::uniform_int_distribution<std::uint32_t> d(0, 1u << 24);
    // A float holds integers up to 2^24 exactly, so the cast loses nothing; a draw of 2^23 gives
    // the midpoint.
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
