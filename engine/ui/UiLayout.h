// UiLayout — turns the canvases' object trees into positioned elements (private to the UI module).
//
// One pass over each canvas's hierarchy gives every active element its screen transform and its
// rectangle, in drawing order; the event system hit-tests the same list backwards. The list is
// rebuilt each frame into reused storage.
//
// The same pass sorts out what each element's components are to the UI (graphics, controls, input
// fields, its RectTransform), so the event system dispatches through typed lists instead of asking
// every component of every element what it is each frame. What a component is follows from its
// class alone, so the answer is worked out once per class and looked up by its type after that.
#pragma once

#include <cstdint>
#include <span>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/UiGeometry.h"

namespace engine {

class Canvas;
class Component;
class GameObject;
class Graphic;
class InputField;
class RenderWorld;
class RectTransform;
class Selectable;

struct UiNode {
    GameObject* object = nullptr;
    Affine2D world;   // local (reference pixels) -> screen pixels
    Rect local;       // the element's rectangle in its own coordinates
    int parent = -1;  // index of the parent element; -1 for a canvas
    // This element's graphics and controls: UiLayout::parts(node).
    std::uint32_t firstPart = 0;
    std::uint32_t partCount = 0;
};

// A component that is a graphic, a control (Selectable) or both kinds of control, in the order of
// its object's components.
struct UiPart {
    enum Role : std::uint8_t { kGraphic = 1, kSelectable = 2, kInputField = 4 };
    Component* component = nullptr;
    std::uint8_t roles = 0;

    Graphic* graphic() const;        // null unless kGraphic
    Selectable* selectable() const;  // null unless kSelectable
    InputField* inputField() const;  // null unless kInputField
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
    std::span<const UiPart> parts(const UiNode& node) const {
        return {parts_.data() + node.firstPart, node.partCount};
    }
    // The index of the topmost element with a raycast-target graphic under the screen point, or
    // -1.
    int Hit(Vector2 screenPoint) const;
    // The control that a press on element `node` reaches: the first Selectable on it or on the
    // nearest object above it that has one (as GetComponentInParent finds it); an empty part when
    // none.
    UiPart ControlFor(int node) const;

  private:
    // What each component class is to the UI, by its type; RectTransform is kRect.
    static constexpr std::uint8_t kRect = 8;
    std::uint8_t RolesOf(Component& c);
    void Visit(GameObject& obj, int parent);

    std::vector<UiNode> nodes_;
    std::vector<UiPart> parts_;
    std::vector<Canvas*> canvases_;
    std::unordered_map<const std::type_info*, std::uint8_t> roles_;
};

// The screen transform of any UI object, walking up to its canvas; false when not under one.
bool ResolveUiTransform(const GameObject& obj, float screenW, float screenH, Affine2D& world,
                        Rect& local);

}  // namespace engine
