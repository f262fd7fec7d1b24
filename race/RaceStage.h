// RaceStage — the two pieces of the run scene the race rules touch, reached without the run code.
//
// A runner's finish turns the track's directional light to its evening angle, and the race manager
// puts ranked racers on the camera's podium places. Both pieces belong to the run side (the track
// builder and the run camera), which sits above race/: the run side registers one lookup for each,
// once, while the program starts (run/LoopTrackCs.cpp, run/camera/SmoothFollowCs.cpp). Race code
// asks here and treats a lookup nobody registered like a missing piece.
//
//   FinishLight()            the live track's directional light, or nullptr
//   PodiumPlace(rank)        the podium place of a rank (1 = first), or nullptr when there is none
#pragma once

namespace engine {
class GameObject;
class Light;
}  // namespace engine

namespace race {

using FinishLightLookup = engine::Light* (*)();
using PodiumPlaceLookup = engine::GameObject* (*)(int rank);

engine::Light* FinishLight();
engine::GameObject* PodiumPlace(int rank);

// Registration by the run side. Each returns true, so a registration can initialise a constant.
bool ProvideFinishLight(FinishLightLookup lookup);
bool ProvidePodiumPlaces(PodiumPlaceLookup lookup);

}  // namespace race
