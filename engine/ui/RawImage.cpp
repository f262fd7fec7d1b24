/*
 * Draws the element as one quad, turning uvRect's corner and size into minimum and maximum texture
 * coordinates.
 */
#include "engine/ui/RawImage.h"

#include "engine/ui/UiGeometry.h"

namespace engine {

void RawImage::Populate(UiMeshBuilder& out, const Affine2D& world, const Rect& local) const {
    const Vector4 uv{uvRect.x, uvRect.y, uvRect.x + uvRect.width, uvRect.y + uvRect.height};
    out.Quad(texture.get(), world, local, uv, drawColor());
}

}  // namespace engine
