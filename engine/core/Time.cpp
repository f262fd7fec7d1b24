/*
 * Answers game code's time queries from the current engine's TimeState, looked up again on each
 * call. Scaled time and delta switch to their fixed-step values while inFixedStep is set; the
 * unscaled, smoothed and realtime values ignore that flag.
 */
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
// Negative scales are stored as 0, so -0.5 pauses scaled time.
void Time::SetTimeScale(float scale) {
    T().timeScale = scale < 0 ? 0 : scale;
}
float Time::fixedDeltaTime() {
    return T().fixedDeltaTime;
}
std::uint64_t Time::frameCount() {
    return T().frameCount;
}

}  // namespace engine
