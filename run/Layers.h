// Layers — the physics layers of the run and who meets whom on them.
//
//     run::SetRunCollisionMatrix();          // once per run scene, after its world exists
//     ground->layer = run::kGroundLayer;
//
//   kRunnerFeetLayer  the player runner's solid collider: touches the ground layer (and the
//                     computer runners' feet until they ask to pass through), so a trigger is
//                     reported once per runner (by its body's trigger), never twice
//   kRacerFeetLayer   the computer runners' solid colliders: the ground and the player's feet
//   kSensorLayer      the AI runners' look-ahead sensors: meet layer 0 (hazards, track triggers)
//   kGroundLayer      the track's solids: floors (tag "Ground"), ramps, platforms, "Box005" crates
//   kKillProbeLayer   the runner's kill probe: meets the ground and the water only
//   kWaterLayer       deep water ("Fluid"): met by the kill probe and the coin rows' water checks
//   kPickupLayer      coins, keys, items and power-ups: met by the runners' body triggers only
//   kRoamerLayer      the roaming obstacle: meets the hazards, the runners and its landing zones
//   kRoamerZoneLayer  "Wood" zones that push the roaming obstacle off the segments' hazard stretch
//   kDoorSensorLayer  door openers and closers: met by the runners' body triggers only (a roaming
//                     obstacle or a leaping fish must not open a door)
//   kCoinCheckLayer   the water checks of coin rows laid over water: meet the water only
//   kHelpProbeLayer   the tutorial's help probe: meets the hazards and track triggers of layer 0
//   everything else on layer 0 (hazards, track triggers, the runners' body triggers)
//
// Pairs the list does not name keep the engine's default: they meet.
#pragma once

#include "race/RunnerLayers.h"

namespace run {

inline constexpr int kRunnerFeetLayer = race::kPlayerFeetLayer;
inline constexpr int kGroundLayer = race::kGroundLayer;
inline constexpr int kRacerFeetLayer = race::kRacerFeetLayer;
inline constexpr int kSensorLayer = race::kSensorLayer;
inline constexpr int kKillProbeLayer = 10;
inline constexpr int kWaterLayer = 11;
inline constexpr int kPickupLayer = 12;
inline constexpr int kRoamerLayer = 13;
inline constexpr int kRoamerZoneLayer = 14;
inline constexpr int kDoorSensorLayer = 15;
inline constexpr int kCoinCheckLayer = 16;
inline constexpr int kHelpProbeLayer = 19;

// Every special layer is a layer of its own: two of them on one number would merge their rules
// (a computer runner's feet meeting the hazards of layer 0, say, and falling at every obstacle).
inline constexpr int kSpecialLayers[] = {
    kRunnerFeetLayer, kGroundLayer,     kRacerFeetLayer, kSensorLayer,
    kKillProbeLayer,  kWaterLayer,      kPickupLayer,    kRoamerLayer,
    kRoamerZoneLayer, kDoorSensorLayer, kCoinCheckLayer, kHelpProbeLayer,
};
consteval bool SpecialLayersDistinct() {
    for (int layer : kSpecialLayers) {
        int same = 0;
        for (int other : kSpecialLayers) same += other == layer ? 1 : 0;
        if (layer <= 0 || layer >= 32 || same != 1) return false;
    }
    return true;
}
static_assert(SpecialLayersDistinct(), "two special physics layers share a number");

// A drawing layer, not a physics one: the sky's backdrop, drawn only by the sky camera.
inline constexpr int kSkyLayer = 30;

// Sets the layer collision matrix above on the current physics world.
void SetRunCollisionMatrix();

}  // namespace run
