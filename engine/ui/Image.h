// Image — a sprite (or a plain colour) stretched over the element's rectangle, optionally filled.
//
//     auto* ring = obj->AddComponent<Image>(ringSprite);
//     ring->type = ImageType::Filled;  ring->fillMethod = FillMethod::Radial360;
//     ring->fillAmount = 0.5f;         // half the ring, clockwise from the bottom
//
// Filled images show `fillAmount` (0..1) of the picture: horizontally from the left (origin 0) or
// right (1), vertically from the bottom (0) or top (1), or radially around the centre starting at
// the bottom (0), right (1), top (2) or left (3), clockwise unless fillClockwise is false. Without
// a sprite the image is a rectangle of its colour (a full-screen fade, a panel backdrop).
//
// Sliced images keep the sprite's `border` (texture pixels: left, bottom, right, top) at its
// pixel size on screen and stretch only the middle, so a rounded-corner picture makes a rounded
// panel or button of any size (borders shrink evenly when the rectangle is smaller than both).
#pragma once

#include <memory>

#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace engine {

enum class ImageType { Simple, Filled, Sliced };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image final : public Graphic {
  public:
    Image() = default;
    explicit Image(std::shared_ptr<Sprite> s) : sprite(std::move(s)) {}

    std::shared_ptr<Sprite> sprite;
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    float fillAmount = 1.f;
    bool fillClockwise = true;
    bool preserveAspect = false;
    Vector4 border{0, 0, 0, 0};  // Sliced: left, bottom, right, top, in texture pixels

    void Populate(UiMeshBuilder& out, const Affine2D& world, const Rect& local) const override;

  private:
    void PopulateSliced(UiMeshBuilder& out, const Affine2D& world, const Rect& r, const Vector4& uv,
                        const Color& c) const;
    void PopulateRadial(UiMeshBuilder& out, const Affine2D& world, const Rect& r, const Vector4& uv,
                        const Color& c) const;
};

}  // namespace engine
