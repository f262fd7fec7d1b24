// Accessibility — the player's accessibility choices, read by the code that honours them.
//
//     if (frontend::Accessibility::ReducedMotion()) skip the shake;        // camera, flashes,
//     tweens material = Lit(frontend::Accessibility::SignalColour(red));          // pickups and
//     hazards frontend::Accessibility::Step(Access::TextSize);                     // a
//     settings-row press
//
// The choices are settings of the config file (the config folder's config.json, or the --config
// file), changed from the menu's settings row and written back at once:
//   "accessibility.reducedMotion"  true / false (default false): no camera shake, no screen
//                                  flashes, gentler tweens (the menu's swaying sky and pulsing
//                                  play button stand still)
//   "accessibility.palette"        "standard" (default) or "colourblind": the colours that carry
//                                  meaning (pickups, hazards) come from a palette told apart with
//                                  red-green and blue-yellow colour blindness alike
//   "accessibility.textSize"       percent, 100 (default), 125 or 150: every screen text's size
// Apply() hands the text size to the engine; the palette is read when a run's scene is built.
#pragma once

#include <string>

#include "engine/core/Math.h"

namespace frontend {

enum class Access { ReducedMotion, Palette, TextSize };

struct Accessibility {
    static constexpr const char* kReducedMotion = "accessibility.reducedMotion";
    static constexpr const char* kPalette = "accessibility.palette";
    static constexpr const char* kTextSize = "accessibility.textSize";
    static constexpr int kTextSizes[] = {100, 125, 150};

    static bool ReducedMotion();
    static bool SafePalette();
    static int TextSize();  // percent; a stored value not among kTextSizes reads as 100

    // Moves a choice one step on (the two flags flip; the text size goes 100 -> 125 -> 150 ->
    // 100), stores it in the config file, applies it and returns the new caption.
    static std::string Step(Access which);
    static std::string Caption(Access which);
    static void Apply();

    // A colour that tells the player something, in the player's palette: unchanged with the
    // standard palette; else the nearest colour by hue of a palette made for colour blindness,
    // at the original's brightness. Greys, black and white stay as they are.
    static engine::Color SignalColour(engine::Color c);

    // What a coloured part of a track object tells the player: it is to be taken, or avoided.
    enum class Role { Pickup, Hazard };
    // The colour of a part by its role: unchanged with the standard palette; with the safe one,
    // hazards in a strong blue and orange pair (darker parts blue, lighter parts orange) and
    // pickups in yellow, each at the original's brightness, so the two never share a hue under
    // any common colour blindness. Greys, black and white stay as they are.
    static engine::Color RoleColour(engine::Color c, Role role);
};

}  // namespace frontend
