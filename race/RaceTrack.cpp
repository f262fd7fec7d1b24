#include "race/RaceTrack.h"

namespace race {

namespace {

// Constant-initialised, so a registration made during any file's static initialisation finds it
// ready. Written once at start, read afterwards: wiring, not game state.
constinit RunLinks links{};

}  // namespace

BasePlayerForMulti* PlayerRunner() {
    return links.playerRunner ? links.playerRunner() : nullptr;
}

bool PlayerInWaterSlide() {
    return links.playerInWaterSlide && links.playerInWaterSlide();
}

std::optional<float> TrackRaceSpeed() {
    return links.trackRaceSpeed ? links.trackRaceSpeed() : std::nullopt;
}

engine::Transform* HeroTransform() {
    return links.heroTransform ? links.heroTransform() : nullptr;
}

void SetCameraOnGround(bool on) {
    if (links.setCameraOnGround) links.setCameraOnGround(on);
}

void SetCameraOnBalls(bool on) {
    if (links.setCameraOnBalls) links.setCameraOnBalls(on);
}

bool ProvidePlayerRunner(BasePlayerForMulti* (*lookup)(), bool (*inWaterSlide)()) {
    links.playerRunner = lookup;
    links.playerInWaterSlide = inWaterSlide;
    return true;
}

bool ProvideTrack(std::optional<float> (*raceSpeed)(), engine::Transform* (*hero)()) {
    links.trackRaceSpeed = raceSpeed;
    links.heroTransform = hero;
    return true;
}

bool ProvideCamera(void (*onGround)(bool), void (*onBalls)(bool)) {
    links.setCameraOnGround = onGround;
    links.setCameraOnBalls = onBalls;
    return true;
}

}  // namespace race
