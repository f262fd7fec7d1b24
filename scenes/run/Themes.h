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
#include <functional>
#include <string>

#include "run/track/ThemeSky.h"
#include "scenes/run/Build.h"

namespace scenes::run {

struct ThemeStyle {
    std::string name;
    engine::Color sky{0.56f, 0.74f, 0.92f};   // horizon and fog colour while the runner is in it
    engine::Color skyTop{0.3f, 0.5f, 0.85f};  // the sky's colour over the top of the view
    ::run::track::ThemeLight light;           // the sun, ambient and rim it is seen in
    MaterialPtr road, verge, marking, edge;
    // A paved road has a line painted along its edges in the edge's colour (the book makes it).
    bool paintedEdge = false;
    MaterialPtr edgeLine;
    // Dress a hazard object (its origin on the road at the lane centre) of the given width.
    std::function<void(engine::GameObject*hazard, float width)> jumpLook, rollLook;
    // Props beside the road of one piece (0 or 1) of a segment of length `length`.
    std::function<void(engine::GameObject* segment, int piece, float length)> decorate;
};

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
