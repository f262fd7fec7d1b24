// StaticBatch — merges a group's still scenery into one mesh per material.
//
// Content built from thousands of primitive shapes (a track segment's trees, towers, markings and
// the dressing of its hazards) costs the renderer a look at every mesh renderer every frame, even
// for groups that are off screen. Scenery that never moves relative to its group gains nothing
// from being thousands of objects, so once a group is built this folds its meshes into one
// renderer per material under a child "Batch", and removes the originals (at the end of the
// frame):
//
//     engine::StaticBatch(props);                 // everything under "Props"
//     engine::StaticBatch(hazards, {"Door"});     // a "Door" subtree turns: it stays apart
//
// Left alone: any object with a collider (its renderers stay with it, so a list of renderers
// taken from floors or ramps keeps working), and the whole subtree of an object that can move:
// one with a behaviour or a rigid body, or named in `movers`. A material used by a single
// renderer is not folded. Meshes are copied into the batch in group space, normals included.
#pragma once

#include <initializer_list>
#include <string_view>

#include "engine/core/GameObject.h"

namespace engine {

// Returns the number of mesh renderers folded.
int StaticBatch(GameObject* group, std::initializer_list<std::string_view> movers = {});

}  // namespace engine
