// Time — the frame clock game code reads.
//
// `Time::deltaTime()` is scaled game time of this frame (0 while paused at time scale 0);
// `unscaledDeltaTime()` is real frame time. Fixed steps are 0.02 s of scaled time each. The
// random source is beside it, in engine/core/Random.h.
#pragma once

#include <cstdint>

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

}  // namespace engine
