// StaticBatch — merges a group's still scenery into one mesh per material.
//
// A segment is built from thousands of primitive shapes (trees, towers, markings, the dressing of
// its hazards), and the renderer looks at every mesh renderer of the scene every frame, even those
// of segments off the track. Scenery that never moves relative to its group gains nothing from
// being thousands of objects, so once a group is built this folds its meshes into one renderer per
// material under a child "Batch", and removes the originals (at the end of the frame):
//
//     StaticBatch(props);                        // everything under "Props"
//
// Left alone: any object with a collider (floors, ramps: their renderers stay with them, so a
// renderer list such as the flight roads keeps working), and the whole subtree of an object that
// can move — one with a behaviour or a rigid body, or named in `movers` (a door's leaves turn).
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/core/GameObject.h"

namespace scenes::run {

// Returns the number of mesh renderers folded.
int StaticBatch(engine::GameObject* group, std::initializer_list<std::string_view> movers = {});

}  // namespace scenes::run
