// UiLayout — turns the canvases' object trees into positioned elements (private to the UI module).
//
// One pass over each canvas's hierarchy gives every active element its screen transform and its
// rectangle, in drawing order; the event system hit-tests the same list backwards. The list is
// rebuilt each frame into reused storage.
#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class GameObject;
class RenderWorld;
class RectTransform;

struct UiNode {
    GameObject* object = nullptr;
    Affine2D world;  // local (reference pixels) -> screen pixels
    Rect local;      // the element's rectangle in its own coordinates
};

// The transform of a child inside its parent's rectangle.
void LayoutChild(const Rect& parentLocal, const RectTransform* rt, Vector3 localPosition,
                 Quaternion localRotation, Vector3 localScale, Affine2D& toParent, Rect& local);

// Root transform and rectangle of a canvas on a screen of the given size.
void CanvasRoot(const Canvas& canvas, float screenW, float screenH, Affine2D& world, Rect& local);

class UiLayout {
  public:
    void Build(const RenderWorld& world, float screenW, float screenH);
    const std::vector<UiNode>& nodes() const { return nodes_; }
    // The topmost element with a raycast-target graphic under the screen point, or null.
    GameObject* Hit(Vector2 screenPoint) const;

  private:
    void Visit(GameObject& obj, const UiNode& parent);
    std::vector<UiNode> nodes_;
    std::vector<Canvas*> canvases_;
};

// The screen transform of any UI object, walking up to its canvas; false when not under one.
bool ResolveUiTransform(const GameObject& obj, float screenW, float screenH, Affine2D& world,
                        Rect& local);

}  // namespace engine
