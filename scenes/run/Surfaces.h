// Surfaces — the ground textures of the track, made from code when a run scene is first built:
// asphalt grain, grass, sand ripples, packed snow, stone paving, water ripples and wood.
//
//     t.road = Textured(Lit(grey), Surfaces::Asphalt, {4, 16});
//
// Each is a tileable 128 x 128 greyscale picture around white (it multiplies the material's colour,
// so a theme keeps its own colours) and is mip-mapped, so the grain fades to the mean colour
// in the distance instead of shimmering. Made once per process and shared.
//
// Wood comes two ways: Planks (boards along u with seams and butt joints: crates, beams, decks;
// on a box's side face u runs along its width) and Grain (growth lines along v, which is the axis
// of a cylinder: logs, posts, a barrel's staves).
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "scenes/run/Build.h"

namespace engine {
class Texture;
}

namespace scenes::run {

enum class Surface { Asphalt, Grass, Sand, Snow, Stone, Water, Planks, Grain };
inline constexpr int kSurfaceCount = 8;

std::shared_ptr<engine::Texture> SurfaceTexture(Surface surface);

// `material` with the surface's texture repeated `tiles` times over a face.
MaterialPtr Textured(MaterialPtr material, Surface surface, engine::Vector2 tiles);

}  // namespace scenes::run
