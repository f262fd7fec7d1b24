// SegmentContent — what lies on a segment's road: hazards, track furniture, coins and pickups.
//
// Every themed segment has three hazard rows, 70 units apart at z = 60, 130 and 200, so each can
// be read and answered at any speed from 45 to 80. A row is either a plain pattern of jump
// obstacles and roll-under bars or one of the theme's features (crates, a door, a pit, a kicker
// ramp, a spring, a sweeping barrier); the water park's first piece opens its side lanes to deep
// water instead. Whatever a row holds, at least one lane can be passed by a jump, a roll or a lane
// change made in time, and a lane that a spring or a kicker throws the runner into is kept clear
// at the next row, where the runner comes down.
//
// Coins follow the rows: straight lines in the stretches between them, arcs over jump obstacles,
// pits and springs, a low line under roll bars, and rows over water that move themselves out of
// it. Each segment also carries one of its theme's mission items and, on every third segment, a
// key. The stretch from 30 units into a segment to its end is a "Wood" zone for the roaming
// obstacle, which therefore only comes to rest in the first 30 units of a segment, at least 40
// past the last row before it and 30 before the next.
//
// The layout depends only on the segment index: both copies of a segment are the same.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "scenes/run/Pickups.h"
#include "scenes/run/Themes.h"

namespace scenes::run {

inline constexpr float kPowerUpZ = 95.f;  // the power-up anchor, between the first two rows

// A part of the floor left open: x from x0 to x1, z from z0 to z1 (segment space).
struct FloorHole {
    float x0, x1, z0, z1;
};

struct SegmentGroups {
    engine::GameObject* hazards = nullptr;
    engine::GameObject* pickups = nullptr;
};

// Lays the content of themed segment `index` (0..17, not the water slide 15) into the groups and
// returns the floor holes it needs.
std::vector<FloorHole> LayThemedContent(const ThemeStyle& style, const PickupKit& kit, int index,
                                        const SegmentGroups& groups);

// The water slide's pool stretch after the slide (segment 15): swim triggers, deep side lanes,
// coins. Returns its floor holes.
std::vector<FloorHole> LayPoolContent(const PickupKit& kit, const SegmentGroups& groups,
                                      float slideEnd, float length);

// The flight segment's coin rows, one holder per lane (SafeThemeCoins).
std::vector<engine::GameObject*> LayFlightCoins(const PickupKit& kit, engine::GameObject* parent);

}  // namespace scenes::run
