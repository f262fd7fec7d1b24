// Random — the one seedable random source of the game.
//
//     const int lane = Random::Range(0, 3);       // 0, 1 or 2: the upper bound is excluded
//     const float t = Random::Range(0.5f, 2.f);   // both ends included
//     Random::InitState(42);                      // the same seed gives the same draws
//
// The engine owns one RandomSource, seeded from its configuration (`--seed`), and the Random
// facade draws from the current engine's, so a seeded run draws the same numbers every time.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed = 0) : gen_(seed) {}
    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    // minInclusive when the range is empty (maxExclusive <= minInclusive).
    int Range(int minInclusive, int maxExclusive);
    // Swapped ends are put in order.
    float Range(float minInclusive, float maxInclusive);
    float Value() { return Range(0.f, 1.f); }

  private:
    std::mt19937_64 gen_;
};

struct Random {
    static int Range(int minInclusive, int maxExclusive);
    static float Range(float minInclusive, float maxInclusive);
    static float value();
    static void InitState(std::uint64_t seed);
};

}  // namespace engine
