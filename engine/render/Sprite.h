// Sprite — a rectangle of a texture with a pivot and a size in world units.
//
//     auto s = Sprite::Create(tex);                          // the whole texture, centred pivot
//     auto s = Sprite::Create(tex, Rect{0, 0, 32, 32}, {0, 0}, 100.f);
//
// `rect` is in texture pixels (y up from the bottom row); `pivot` is normalised within the rect
// (0,0 lower-left). `pixelsPerUnit` sets the world size when a SpriteRenderer draws it; UI images
// ignore it and stretch the sprite over their rectangle.
#pragma once

#include <memory>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

class Sprite {
  public:
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture);
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture> texture, Rect rect,
                                          Vector2 pivot = {0.5f, 0.5f},
                                          float pixelsPerUnit = 100.f);

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const Rect& rect() const { return rect_; }
    Vector2 pivot() const { return pivot_; }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    // Texture coordinates of the rect: (u0, v0, u1, v1).
    Vector4 uv() const;
    // World size when drawn by a SpriteRenderer at scale 1.
    Vector2 worldSize() const {
        return {rect_.width / pixelsPerUnit_, rect_.height / pixelsPerUnit_};
    }

  private:
    std::shared_ptr<Texture> texture_;
    Rect rect_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.f;
};

}  // namespace engine
