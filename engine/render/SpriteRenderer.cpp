/*
 * Turns a sprite's size, pivot and flips into a model matrix and a texture window, and queues them
 * as one transparent quad.
 */
#include "engine/render/SpriteRenderer.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"

namespace engine {

void SpriteRenderer::Submit(DrawCollector& out) const {
    if (!sprite || !sprite->texture() || color_.a <= 0.f) return;
    const Vector2 size = sprite->worldSize();
    // Brings the pivot to the object's origin: pivot (0, 0) with size 2 x 1 shifts the quad by (1,
    // 0.5).
    const Vector2 offset = (Vector2{0.5f, 0.5f} - sprite->pivot()) * size;
    const Matrix4 model =
        glm::scale(glm::translate(transform().localToWorldMatrix(), Vector3{offset.x, offset.y, 0}),
                   Vector3{size.x, size.y, 1});
    const Vector4 uv = sprite->uv();
    // uv = base * scale + offset; a flip runs the rect backwards.
    Vector4 st{uv.z - uv.x, uv.w - uv.y, uv.x, uv.y};
    // For u from 0.25 to 0.75, scale 0.5 and offset 0.25 become -0.5 and 0.75.
    if (flipX) st = {-st.x, st.y, uv.z, st.w};
    if (flipY) st = {st.x, -st.y, st.z, uv.w};
    out.AddQuad(sprite->texture().get(), model, color_, st, BlendMode::Transparent, sortingOrder);
}

}  // namespace engine
