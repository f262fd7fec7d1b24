// Canvas — the root of a screen-space user interface drawn over the 3D scene.
//
// Children of the canvas object (with RectTransforms) are laid out in reference pixels: the canvas
// is referenceResolution big and is scaled to the window, blending the width and height ratios
// logarithmically by matchWidthOrHeight (0 = follow the width, 1 = the height). Canvases draw after
// all cameras, lower sortingOrder first; within a canvas, elements draw in hierarchy order (later
// children on top), and pointer presses go to the topmost element hit.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class Canvas final : public RenderComponent {
  public:
    Canvas() : RenderComponent(RenderKind::Canvas) {}

    Vector2 referenceResolution{1280, 720};
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;

    // Screen pixels per reference pixel for a screen of the given size / the current screen.
    float ScaleFactor(float screenWidth, float screenHeight) const;
    float scaleFactor() const;
};

}  // namespace engine
