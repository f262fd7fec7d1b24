// RawImage — a texture (a downloaded avatar, an advert picture, a render target) over the element.
//
// `uvRect` picks the part of the texture shown (x, y, width, height in 0..1, y up). Without a
// texture it is a rectangle of its colour.
#pragma once

#include <memory>

#include "engine/render/Texture.h"
#include "engine/ui/Graphic.h"

namespace engine {

class RawImage final : public Graphic {
  public:
    RawImage() = default;
    explicit RawImage(std::shared_ptr<Texture> t) : texture(std::move(t)) {}

    std::shared_ptr<Texture> texture;
    Rect uvRect{0, 0, 1, 1};

    void Populate(UiMeshBuilder& out, const Affine2D& world, const Rect& local) const override;
};

}  // namespace engine
