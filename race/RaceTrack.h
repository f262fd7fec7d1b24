// RaceTrack — the pieces of a run that the computer runners read, reached without the run code.
//
// The AI runner and the opponent runner follow the player (the catch-up, the parking distance),
// respect the player's water slide, take the track's race speed and tell the run camera about
// ramps. All of that belongs to the run side (the player runner, the track builder, the camera),
// which sits above race/: the run side registers one lookup per piece while the program starts
// (run/runner/PlyerMStright.cpp, run/LoopTrackCs.cpp, run/camera/SmoothFollowCs.cpp), and race
// code asks here. A lookup nobody registered answers like a missing piece.
//
//   PlayerRunner()            the player's runner, or nullptr
//   PlayerInWaterSlide()      the player's runner is in a water slide (false without one)
//   TrackRaceSpeed()          the live track builder's race speed, or nothing without a track
//   HeroTransform()           the track builder's MyHeroTransform, or nullptr
//   SetCameraOnGround(on)     the live run camera's runOnGround
//   SetCameraOnBalls(on)      the live run camera's runOnballs
#pragma once

#include <optional>

class BasePlayerForMulti;

namespace engine {
class Transform;
}

namespace race {

struct RunLinks {
    BasePlayerForMulti* (*playerRunner)() = nullptr;
    bool (*playerInWaterSlide)() = nullptr;
    std::optional<float> (*trackRaceSpeed)() = nullptr;
    engine::Transform* (*heroTransform)() = nullptr;
    void (*setCameraOnGround)(bool) = nullptr;
    void (*setCameraOnBalls)(bool) = nullptr;
};

BasePlayerForMulti* PlayerRunner();
bool PlayerInWaterSlide();
std::optional<float> TrackRaceSpeed();
engine::Transform* HeroTransform();
void SetCameraOnGround(bool on);
void SetCameraOnBalls(bool on);

// Registration by the run side, one piece at a time. Each returns true, so a registration can
// initialise a constant.
bool ProvidePlayerRunner(BasePlayerForMulti* (*lookup)(), bool (*inWaterSlide)());
bool ProvideTrack(std::optional<float> (*raceSpeed)(), engine::Transform* (*hero)());
bool ProvideCamera(void (*onGround)(bool), void (*onBalls)(bool));

}  // namespace race
