#include "engine/render/TextMesh.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"

namespace engine {

namespace {
// Texts are rasterised at least this large so that a small font on a near camera stays crisp.
constexpr int kMinRasterPixels = 48;
}  // namespace

void TextMesh::Submit(DrawCollector& out) const {
    if (text.empty() || color_.a <= 0.f || !out.text()) return;
    const int size = fontSize > 0 ? fontSize : 13;
    const int raster = std::max(size, kMinRasterPixels);
    TextStyle style;
    style.pixelSize = raster;
    style.bold = bold;
    style.align = alignment;
    const std::shared_ptr<Texture> tex = out.text()->Get(text, style);
    if (!tex) return;
    const float unitsPerPixel = size * characterSize / 10.f / raster;
    const Vector2 box{tex->width() * unitsPerPixel, tex->height() * unitsPerPixel};
    lastSize_ = box;
    // Offset of the box centre from the anchor point.
    const float dx = (1 - AnchorColumn(anchor)) * box.x * 0.5f;
    const float dy = (AnchorRow(anchor) - 1) * box.y * 0.5f;
    const Matrix4 model = glm::scale(
        glm::translate(transform().localToWorldMatrix(), Vector3{dx, dy, 0}), Vector3{box, 1});
    out.AddQuad(tex.get(), model, color_, Vector4{1, 1, 0, 0}, BlendMode::Transparent,
                sortingOrder);
}

}  // namespace engine
