// Markings — lines painted on the road (the dashes between the lanes and the lines along its
// edges), made to stay crisp far away.
//
//     MaterialPtr dash = PaintMaterial(style.marking, Paint::Dash);   // once per theme
//     PaintStroke(road, "Marking", {x, 0.01f, z}, {0.35f, 8.f}, dash);
//
// A dash drawn as a thin box breaks up into loose pixels some way down the road and flickers as
// the road moves under it: its edges are hard polygon edges a pixel or less wide. A painted stroke
// is instead a flat quad a little wider (and, for a dash, longer) than the paint, carrying a
// picture of it with soft edges and a see-through margin: its edges come from texture filtering,
// not from the polygon, so they are smooth at any distance; the picture is mip-mapped, so far away
// a stroke fades evenly towards the road instead of flickering; and it asks for anisotropic
// filtering, which keeps a stroke seen at a grazing angle sharp along its length where the driver
// offers it. A line along the road's edge also hides the hard edge of the kerb beside it.
#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "scenes/run/Build.h"

namespace engine {
class Texture;
}

namespace scenes::run {

// A dash has soft ends; a line runs on without ends (it repeats along its length).
enum class Paint { Dash, Line };

// The picture of one stroke: white, see-through around it, made once per process.
std::shared_ptr<engine::Texture> PaintTexture(Paint kind);

// `paint` (a theme's colour and shading) as see-through paint carrying the stroke's picture.
MaterialPtr PaintMaterial(const MaterialPtr& paint, Paint kind);

// A stroke of `size` (width across the road, length along it) centred at `center` on the road's
// top, in a material from PaintMaterial.
engine::GameObject* PaintStroke(engine::GameObject* parent, const std::string& name,
                                engine::Vector3 center, engine::Vector2 size,
                                const MaterialPtr& painted);

}  // namespace scenes::run
