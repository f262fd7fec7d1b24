// Surfaces — the ground textures of the track, made from code when a run scene is first built:
// asphalt grain, grass, sand ripples, packed snow, stone paving and water ripples.
//
//     t.road = Textured(Lit(grey), Surfaces::Asphalt, {4, 16});
//
// Each is a tileable 128 x 128 greyscale picture around white (it multiplies the material's colour,
// so a theme keeps its own colours) and is mip-mapped, so the grain fades to the mean colour
// in the distance instead of shimmering. Made once per process and shared.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "scenes/run/Build.h"

namespace engine {
class Texture;
}

namespace scenes::run {

enum class Surface { Asphalt, Grass, Sand, Snow, Stone, Water };

std::shared_ptr<engine::Texture> SurfaceTexture(Surface surface);

// `material` with the surface's texture repeated `tiles` times over a face.
MaterialPtr Textured(MaterialPtr material, Surface surface, engine::Vector2 tiles);

}  // namespace scenes::run
