// RunnerLayers — the physics layers every runner kind is built on, shared by the run and the race.
//
//   kPlayerFeetLayer   the player runner's solid collider (its feet): meets the ground, and the
//                      computer runners' feet until they ask to pass through (IgnoreColsWithPlayer)
//   kGroundLayer       the track's solids (floors tagged "Ground", ramps, crates): what the ground
//                      rays of the computer runners and their sensors look for
//   kRacerFeetLayer    the computer runners' solid colliders (AI and opponent runners)
//   kSensorLayer       the AI runners' look-ahead sensors: meet the track's hazard and restore
//                      volumes on layer 0 only, never pickups, so a coin never reads as "fine"
//
// The run's collision matrix (run/Layers.h) names these with the run's other layers; the numbers
// are defined here once so that the race code below the run can use them.
#pragma once

namespace race {

inline constexpr int kPlayerFeetLayer = 8;
inline constexpr int kGroundLayer = 9;
inline constexpr int kRacerFeetLayer = 17;
inline constexpr int kSensorLayer = 18;

inline constexpr int LayerBit(int layer) {
    return 1 << layer;
}

}  // namespace race
