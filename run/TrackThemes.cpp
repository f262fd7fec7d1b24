/*
 * Holds the fixed theme orders and picks the next track segment from one of them, alternating by
 * the parity of the caller's count. It keeps no running state: the caller gets the new theme and
 * list position back.
 */
#include "run/TrackThemes.h"

namespace run::track {

const std::array<std::vector<int>, kThemeListCount>& ThemeLists() {
    static const std::array<std::vector<int>, kThemeListCount> lists{{
        {1, 2, 3, 4, 2, 5, 1, 6, 3, 7, 5, 8, 4, 9, 8, 7, 2, 5, 6, 4, 7},
        {2, 1, 3, 7, 5, 4, 1, 6, 5, 4, 7, 1, 8, 9, 2, 3, 7, 6, 5, 2, 4},
        {3, 1, 2, 4, 5, 1, 6, 4, 5, 7, 8, 9, 2, 3, 2, 2, 5, 5, 6, 6},
        {1, 3, 3, 2, 2, 4, 5, 7, 7, 1, 5, 5, 2, 6, 4, 3, 7, 7, 5, 8, 9, 7, 8, 5, 4},
        {5, 4, 7, 3, 2, 2, 5, 4, 6, 3, 7, 5, 5, 9, 8, 6, 1, 3, 5, 7},
        {7, 6, 5, 4, 3, 2, 1, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9},
        {7, 6, 5, 4, 3, 2, 1, 8, 9, 1, 2, 3, 4, 5, 6, 7, 8, 9},
    }};
    return lists;
}

SegmentChoice ChooseSegment(int randomTheme, int comingTimes, int numm, std::span<const int> list) {
    SegmentChoice out{randomTheme, numm};
    if (comingTimes % 2 != 0) {
        // Odd counts step the theme by one; from 17 it drops to 13, so repeated steps cycle
        // through 13 to 17.
        out.randomTheme = randomTheme >= 17 ? randomTheme - 4 : randomTheme + 1;
        out.numm = numm + 1;
        return out;
    }
    if (list.empty()) return out;
    // The odd branch raises the position without a bound, so it is checked here: in an 18-entry
    // list, position 18 restarts at 0.
    if (out.numm < 0 || out.numm >= static_cast<int>(list.size())) out.numm = 0;
    out.randomTheme = FirstPieceOf(list[static_cast<std::size_t>(out.numm)]);
    return out;
}

}  // namespace run::track
