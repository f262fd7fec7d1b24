// Time — the frame clock game code reads, and the random source it draws from.
//
// `Time::deltaTime()` is scaled game time of this frame (0 while paused at time scale 0);
// `unscaledDeltaTime()` is real frame time. Fixed steps are 0.02 s of scaled time each.
// Random::Range(int a, int b) excludes b; Random::Range(float a, float b) includes both ends.
#pragma once

#include <cstdint>
#include <random>

namespace engine {

struct TimeState {
    float deltaTime = 0;
    float unscaledDeltaTime = 0;
    float smoothDeltaTime = 1.f / 60.f;
    double time = 0;  // scaled, since start
    double unscaledTime = 0;
    double realtimeSinceStartup = 0;
    float timeScale = 1;
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

struct Time {
    // During FixedUpdate deltaTime() is the fixed step, as game code expects.
    static float deltaTime();
    static float unscaledDeltaTime();
    static float smoothDeltaTime();
    static float time();
    static float unscaledTime();
    static float realtimeSinceStartup();
    static float timeScale();
    static void SetTimeScale(float scale);
    static float fixedDeltaTime();
    static std::uint64_t frameCount();
};

class RandomSource {
  public:
    explicit RandomSource(std::uint64_t seed = 0) : gen_(seed) {}
    void Seed(std::uint64_t seed) { gen_.seed(seed); }
    int Range(int minInclusive, int maxExclusive);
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
