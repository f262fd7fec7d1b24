// Graphic — the base of what a canvas draws: images, raw images and texts.
//
// A graphic has a colour with alpha (its Colorable colour, so colour and fade tweens drive it) and
// `raycastTarget`, which makes it catch pointer presses for the Selectable (button, toggle, input
// field) on it or above it. A Selectable tints its target graphic by state (pressed, disabled ...)
// without touching the graphic's own colour.
#pragma once

#include "engine/core/Colorable.h"
#include "engine/core/Math.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class UiMeshBuilder;
struct Affine2D;

class Graphic : public RenderComponent, public Colorable {
  public:
    bool raycastTarget = true;

    Color color() const override { return color_; }
    void setColor(const Color& c) override { color_ = c; }
    // Set by the owning Selectable each frame.
    void setStateTint(const Color& t) { stateTint_ = t; }
    Color drawColor() const;

    // Adds the graphic's triangles; `local` is its rectangle in its own coordinates.
    virtual void Populate(UiMeshBuilder& out, const Affine2D& world, const Rect& local) const = 0;

  protected:
    Graphic() : RenderComponent(RenderKind::None) {}

  private:
    Color color_ = Color::White();
    Color stateTint_ = Color::White();
};

}  // namespace engine
