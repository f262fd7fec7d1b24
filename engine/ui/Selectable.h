// Selectable — the base of the UI controls that react to the pointer: Button, Toggle, InputField.
//
// A press and release over the control is a click (OnClick); `interactable` false ignores the
// pointer and shows the disabled tint. The tint of the current state multiplies the colour of
// `targetGraphic` (by default the Graphic on the same object) while drawing. Presses reach the
// control through any raycast-target graphic on it or on its children.
#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/RenderComponent.h"

namespace engine {

class Graphic;

struct ColorBlock {
    Color normalColor = Color::White();
    Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
    Color pressedColor{0.78f, 0.78f, 0.78f, 1};
    Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
};

enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

class Selectable : public RenderComponent {
  public:
    bool interactable = true;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    SelectionState state() const { return state_; }
    void setState(SelectionState s) { state_ = s; }
    Color stateTint() const;
    Graphic* graphic() const;  // targetGraphic, else the Graphic on this object

    // Called by the event system.
    virtual void OnClick() {}
    virtual void OnPointerDown() {}

  protected:
    Selectable() : RenderComponent(RenderKind::None) {}

  private:
    SelectionState state_ = SelectionState::Normal;
};

}  // namespace engine
