// SegmentLayout — the measures every track segment is laid out to.
//
// A segment runs along +z from its origin, kSegmentLength long, three lanes wide (lane centres at
// run::kLaneX on a road 2 x kRoadHalfWidth wide, its top at y = 0). The segments, their content
// and the track's furniture all read these; the lane centres themselves are the run's
// (run/Lanes.h).
#pragma once

#include "run/Lanes.h"

namespace scenes::run {

inline constexpr float kSegmentLength = 240.f;
inline constexpr float kRoadHalfWidth = 16.5f;
inline constexpr float kRoadWidth = 2.f * kRoadHalfWidth;
inline constexpr float kStandHeight = 3.5f;  // the runner object's y when it stands on the road
inline constexpr float kChangerZ = 20.f;
inline constexpr float kHazardRows[3] = {60.f, 130.f, 200.f};
inline constexpr float kLaneHazardWidth = 9.f;
inline constexpr float kFullHazardWidth = 32.f;
inline constexpr int kWaterSlideSegment = 15;
inline constexpr int kFlightSegment = 18;

// The lane of segment `index`'s power-up anchor.
constexpr int PowerUpLane(int index) {
    return index == 14 || index == kWaterSlideSegment ? 1 : index % 3;
}

}  // namespace scenes::run
