// TrackFeatures — the track's furniture, as the segments place it. Positions are local to
// `parent` (a segment, or the scene when null); lanes are at run::kLaneX, the road's top at y = 0.
//
//   TrackTrigger   a trigger across the road (a changeover, a restore point, the water slide's
//                  and the pool's triggers), from the road to above a booster flight
//   JumpHazard     a jump obstacle (tag "Obstacle") in one lane or across the road, dressed by
//                  the theme
//   RollHazard     a roll-under bar (tag "SlideObstacle"), its volume reaching down to the road
//   Crate          "Box005": a solid stack of crates on the ground layer; running into it kills
//                  (change lanes)
//   Kicker         a ramp in one lane: a solid slope tagged "Ground" ("RampSlope") that launches
//                  the runner, with the "Ramp" trigger at its foot
//   Spring         a launch pad in one lane ("SpringObject"): a grounded runner is thrown high
//   Pit            a gap across the road with the "MyFloor" trigger in it (jump it); the floor
//                  itself leaves the gap open (see Segments)
//   DeepWater      water in one lane where the floor is open: a trigger tagged "Fluid" on the
//                  water layer, reaching a little above the road so it is seen coming
//   Door           two barrier arms across the road (the leaves, trigger-tagged "Obstacle" while
//                  closed), a "DOpener" well before them and a "DCloser" past them (DoorObj)
//   Fish           a fish beside the road that leaps toward it and splashes down at its edge
//                  (jumpingObject)
//   MovingBarrier  a jump barrier that sweeps from lane to lane between two waypoints
//                  (MovingObstacle)
//   RoamerZone     a "Wood" zone over a stretch of road: the roaming obstacle slides off it, so it
//                  only ever comes to rest where it leaves every hazard fair to answer
//   RoamingObstacle the scene's single roaming obstacle (Obstacle), a barrel across one lane
//   Finish         the race's finish line: a trigger tagged "TheEnd" under a chequered arch
#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "scenes/run/Themes.h"

namespace scenes::run {

inline constexpr float kCrateWidth = 8.f;
inline constexpr float kKickerLength = 12.f;
inline constexpr float kKickerHeight = 2.5f;
inline constexpr float kPitLength = 6.f;
inline constexpr float kDoorOpenerLead = 60.f;  // the opener lies this far before the door
inline constexpr float kWaterTop = 1.2f;        // the deep water's trigger reaches this high

engine::GameObject* BuildTrackTrigger(const std::string& name, const std::string& tag,
                                      engine::GameObject* parent, float z, float depth);
engine::GameObject* BuildJumpHazard(const ThemeStyle& style, engine::GameObject* parent,
                                    engine::Vector3 position, float width);
engine::GameObject* BuildRollHazard(const ThemeStyle& style, engine::GameObject* parent,
                                    engine::Vector3 position, float width);
engine::GameObject* BuildCrate(engine::GameObject* parent, engine::Vector3 pos);
// The slope's top edge lies at `topZ`; it rises from `topZ - kKickerLength`.
engine::GameObject* BuildKicker(engine::GameObject* parent, float laneX, float topZ);
engine::GameObject* BuildSpring(engine::GameObject* parent, engine::Vector3 pos);
engine::GameObject* BuildPit(engine::GameObject* parent, float z, const ThemeStyle& style);
engine::GameObject* BuildDeepWater(engine::GameObject* parent, float laneX, float z0, float z1);
engine::GameObject* BuildDoor(engine::GameObject* parent, float z, bool autoClose,
                              const ThemeStyle& style);
engine::GameObject* BuildFish(engine::GameObject* parent, engine::Vector3 pos, bool toLeft,
                              float delay);
engine::GameObject* BuildMovingBarrier(const ThemeStyle& style, engine::GameObject* parent, float z,
                                       float speed, int startLane);
engine::GameObject* BuildRoamerZone(engine::GameObject* parent, float z0, float z1);
engine::GameObject* BuildRoamingObstacle(engine::Vector3 pos);
engine::GameObject* BuildFinish(float z);

}  // namespace scenes::run
