// RectTransform — where a UI element sits in its parent's rectangle.
//
//     auto* rt = obj->AddComponent<RectTransform>();
//     rt->SetAnchor({1, 1});                  // top-right corner of the parent
//     rt->pivot = {1, 1};  rt->sizeDelta = {200, 80};
//     rt->setAnchoredPosition({-20, -20});    // 20 reference pixels in from the corner
//
// Units are reference pixels of the canvas (1280 x 720 by default), scaled to the window. The
// anchors are points of the parent's rectangle (0..1); the element's size is the distance between
// them plus sizeDelta; anchoredPosition moves the pivot away from the anchors' pivot point.
// anchoredPosition IS the object's local position (x, y), so move tweens move UI elements too; the
// object's local scale and z rotation apply around the pivot. A UI object without a RectTransform
// fills its parent.
#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform final : public Component {
  public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 sizeDelta{100, 100};

    Vector2 anchoredPosition() const;
    void setAnchoredPosition(Vector2 p);
    void SetAnchor(Vector2 a) { anchorMin = anchorMax = a; }
    // Anchors on the parent's corners, no margins: the element covers its parent.
    void Stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        sizeDelta = {0, 0};
    }

    // The element's rectangle in its own coordinates (reference pixels, origin at the pivot).
    Rect rect() const;
    // The bounding box on screen in pixels (y up); empty when not under an active canvas.
    Rect screenRect() const;
};

}  // namespace engine
