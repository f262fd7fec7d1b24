// SpriteRenderer — draws a sprite as a flat, unlit, alpha-blended picture in the scene.
//
// The picture lies in the object's xy plane facing -z (towards a camera looking along +z), sized by
// the sprite's pixelsPerUnit and placed by its pivot. The colour multiplies the picture and is the
// component's Colorable colour. Without a sprite nothing is drawn.
#pragma once

#include <memory>

#include "engine/core/Colorable.h"
#include "engine/render/Drawable.h"
#include "engine/render/Sprite.h"

namespace engine {

class SpriteRenderer final : public Drawable, public Colorable {
  public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    std::shared_ptr<Sprite> sprite;
    bool flipX = false, flipY = false;

    Color color() const override { return color_; }
    void setColor(const Color& c) override { color_ = c; }

    void Submit(DrawCollector& out) const override;

  private:
    Color color_ = Color::White();
};

}  // namespace engine
