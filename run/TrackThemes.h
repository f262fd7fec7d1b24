// TrackThemes — the theme lists a run follows and the rule that picks the next segment index.
//
// A theme k (1..9) is two consecutive segment pieces: index 2k - 2 (first piece) and 2k - 1
// (second piece). Index 17 is therefore the second piece of theme 9, and index 18 is the flight
// segment that replaces the segment ahead while a booster lasts. A run follows one of the seven
// lists below (drawn from lists 0..5; list 6 is kept for the scenes but never drawn).
//
// ChooseSegment is the pure part of the track builder's placement cycle: given where the run stands
// (the current index, the number of completed cycles, the list position) it returns the index to
// place and the new list position. The builder applies it only in single-player mode and only while
// no special segment (flight, water slide) holds the chain.
#pragma once

#include <array>
#include <span>
#include <vector>

namespace run::track {

inline constexpr int kThemeListCount = 7;
inline constexpr int kDrawnThemeLists = 6;  // lists 0..5 are drawn at run start
inline constexpr int kFlightSegment = 18;
inline constexpr int kSegmentCount = 19;

// The seven theme lists (Themearry0 .. Themearry6), theme numbers 1..9.
const std::array<std::vector<int>, kThemeListCount>& ThemeLists();

// First piece of theme k (1..9).
constexpr int FirstPieceOf(int theme) {
    return 2 * theme - 2;
}

struct SegmentChoice {
    int randomTheme = 0;  // index of the segment to place
    int numm = 0;         // position in the theme list afterwards
};

// One choice of the placement cycle.
//   odd comingTimes  (second piece of the current theme): index + 1, or index - 4 when it is 17 or
//                    more (coming back from a special segment); the list position advances.
//   even comingTimes (a new theme): the list position wraps to 0 at the list's end; the index is
//   the
//                    first piece of the theme there; the position does not advance.
// An empty list keeps the current index (the scenes never configure one, but it must not crash).
SegmentChoice ChooseSegment(int randomTheme, int comingTimes, int numm, std::span<const int> list);

// The speed-up of one placement cycle: below 80 the speed grows by 2.5 (so 45 reaches exactly 80
// after 14 cycles; a speed off the 2.5 grid can end above 80).
inline constexpr float kTopRunSpeed = 80.f;
inline constexpr float kSpeedStep = 2.5f;
inline constexpr float kAnimSpeedStep = 0.005f;
constexpr bool ShouldSpeedUp(float speed) {
    return speed < kTopRunSpeed;
}

}  // namespace run::track
