// HazardPalette — the themes' own hazard looks, in the player's palette.
//
//     RouteHazardLooks(style.jumpLook, style.rollLook);   // once for each theme, as the run's
//                                                         // themes are made
//
// A theme dresses its jump and roll hazards with materials of its own (the city's red and white
// barrier, the candy land's striped bar), not with the palette's hazard colours. With the
// colour-blind-safe palette chosen, the wrapped looks recolour every part they made by its hazard
// role (frontend::Accessibility::RoleColour). Each theme material is recoloured once: its twin is
// made on first use and shared by every hazard after it, so the parts still batch together. With
// the standard palette the looks are left exactly as they are.
#pragma once

#include <functional>

#include "engine/core/GameObject.h"

namespace scenes::run {

// Dresses a hazard object of the given width (a theme's jump or roll look).
using HazardLook = std::function<void(engine::GameObject* hazard, float width)>;

void RouteHazardLooks(HazardLook& jumpLook, HazardLook& rollLook);

}  // namespace scenes::run
