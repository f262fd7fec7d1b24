// Themes — the look of the nine track themes and of the flight segment.
//
// Each theme has its own road, verge and marking materials, its own props beside the road and its
// own way of dressing the two hazards (the jump obstacle and the roll-under bar), so a player can
// tell the themes apart at a glance:
//   1 City        asphalt, sidewalks, tower blocks, traffic barriers, sign gantries
//   2 Forest      dirt path, grass, round trees, logs, low branches
//   3 Desert      sand, dunes, cacti, boulders, wooden beams
//   4 Snow        packed snow, pines and snowmen, ice blocks, icicle bars
//   5 Beach       sand and sea, palms and parasols, sandcastles, volleyball nets
//   6 Neon        night road with glowing strips, towers, laser fences, neon arches
//   7 Candy       pink road, lollipops and gumdrops, chocolate bars, candy-cane bars
//   8 Water park  pool deck, pools and slides; its second piece is the water slide
//   9 Temple      stone road, columns and statues, carved blocks, stone lintels
//   flight        a road in the clouds (segment 18)
// A ThemeBook makes every material once per scene build; the two copies of a segment share them.
#pragma once

#include <array>

#include "scenes/run/ThemeStyle.h"

namespace scenes::run {

class ThemeBook {
  public:
    ThemeBook();
    // Theme 1..9; anything else is the flight look.
    const ThemeStyle& theme(int number) const;
    const ThemeStyle& flight() const { return flight_; }

  private:
    std::array<ThemeStyle, 9> themes_;
    ThemeStyle flight_;
};

}  // namespace scenes::run
