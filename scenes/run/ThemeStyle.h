// ThemeStyle — the look of one track theme: its sky and light, its road, verge, marking and edge
// materials, how it dresses the two hazards, and the props it sets beside the road. Themes.h
// describes the nine themes and the book that makes them.
#pragma once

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

}  // namespace scenes::run
