/*
 * Turns the string into a texture rasterised at screen size and places it as one quad inside the
 * element's rectangle.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/UiGeometry.h"

namespace engine {

void Text::Populate(UiMeshBuilder& out, const Affine2D& world, const Rect& local) const {
    if (text.empty() || !out.text()) return;
    // Pixels per reference pixel on screen, from the transform (canvas and element scale).
    const float scale = world.scaleY();
    if (scale <= 1e-4f) return;
    const int col = AnchorColumn(alignment), row = AnchorRow(alignment);
    TextStyle style;
    style.pixelSize = std::max(1, static_cast<int>(std::lround(fontSize * sizeScale * scale)));
    style.bold = bold;
    style.align = col == 0   ? TextAlignment::Left
                  : col == 1 ? TextAlignment::Center
                             : TextAlignment::Right;
    // 0 stands for no wrapping, so a very narrow rectangle is held at 1.
    style.wrapWidth = horizontalOverflow ? 0 : std::max(1, static_cast<int>(local.width * scale));
    const auto tex = out.text()->Get(text, style);
    if (!tex) return;
    // The texture is in screen pixels and world scales the quad up again, so the size is divided
    // back: 300 pixels at scale 1.5 make 200 reference pixels.
    const float w = tex->width() / scale, h = tex->height() / scale;
    const float x = local.x + (local.width - w) * col * 0.5f;
    // Row 0 gets the full spare height below it and so sits at the top, as y points up.
    const float y = local.y + (local.height - h) * (2 - row) * 0.5f;
    out.Quad(tex.get(), world, Rect{x, y, w, h}, Vector4{0, 0, 1, 1}, drawColor());
}

}  // namespace engine
