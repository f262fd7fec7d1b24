// MissionPanel — the mission controller's look in a run: the panel at the top of the view (mission
// number, "Collect " with the item kind and count, or the word with the letters collected so far
// laid over it), the dimming overlay of the mission popups, the "NEXT MISSION" picture with its
// sparks, the letter pickup flash, and the 26 letter pickups a word mission offers.
//
//     BuildMissionPanel(*missions, *camera, kit, builder);
//
// Everything hangs on the run camera, so it stays in view while the camera follows the runner. The
// controller's own object is the panel (its popup moves it down the view and back up); the overlay
// and the picture are separate camera children, so they stay put while the panel moves.
#pragma once

#include "engine/core/GameObject.h"

class LoopTrackCs;
class missionsScript;

namespace scenes::run {

class PickupKit;

void BuildMissionPanel(missionsScript& missions, engine::GameObject& camera, const PickupKit& kit,
                       LoopTrackCs& builder);

}  // namespace scenes::run
