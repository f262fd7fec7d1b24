// Lanes — the three lanes of every track: their x centres (left, middle, right) and count.
//
// The one definition of where the lanes are: the runner's lane anchors, the restore lane, the
// track content, the lane followers and the autoplay bot all read it.
#pragma once

#include <array>

namespace run {

inline constexpr int kLaneCount = 3;
inline constexpr std::array<float, kLaneCount> kLaneX{-11.f, 0.f, 11.f};
inline constexpr float kLaneWidth = kLaneX[2] - kLaneX[1];

}  // namespace run
