/*
 * Builds sprites that share ownership of a texture and keep a pixel rect cut to its bounds, from
 * which the texture coordinates are worked out on request.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture) {
    if (!texture) return nullptr;
    // Measured before the move below, which leaves `texture` empty.
    const Rect whole{0, 0, float(texture->width()), float(texture->height())};
    return Create(std::move(texture), whole);
}

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture> texture, Rect rect, Vector2 pivot,
                                       float pixelsPerUnit) {
    if (!texture) {
        Debug::LogError("Sprite::Create: no texture");
        return nullptr;
    }
    // Keep the rect inside the texture so a bad rect can never read outside it.
    const float w = float(texture->width()), h = float(texture->height());
    rect.x = std::clamp(rect.x, 0.f, w);
    rect.y = std::clamp(rect.y, 0.f, h);
    // Needs the clamped corner, so the upper limit cannot fall below 0: on a 64 pixel wide
    // texture, x 50 and width 32 leave width 14.
    rect.width = std::clamp(rect.width, 0.f, w - rect.x);
    rect.height = std::clamp(rect.height, 0.f, h - rect.y);
    auto s = std::make_shared<Sprite>();
    s->texture_ = std::move(texture);
    s->rect_ = rect;
    s->pivot_ = pivot;
    // Zero or less falls back to 100, as worldSize() divides by this.
    s->pixelsPerUnit_ = pixelsPerUnit > 0 ? pixelsPerUnit : 100.f;
    return s;
}

Vector4 Sprite::uv() const {
    const float w = float(texture_->width()), h = float(texture_->height());
    return {rect_.x / w, rect_.y / h, (rect_.x + rect_.width) / w, (rect_.y + rect_.height) / h};
}

}  // namespace engine
