// UiEventSystem — routes the primary pointer and typed text to the canvas controls.
//
// Once per frame (before LateUpdate) the renderer lays out the canvases and calls Process: the
// topmost raycast-target graphic under the pointer decides which Selectable is hovered, pressed
// and, on release over the same control, clicked. A press focuses an input field and a press
// elsewhere ends its editing; the focused field receives the frame's typed text and keys. It works
// the same with or without a drawing back end, so scripted and headless runs can click buttons.
#pragma once

#include "engine/core/Object.h"

namespace engine {

class InputState;
class InputField;
class Selectable;
class UiLayout;

class UiEventSystem {
  public:
    void Process(const UiLayout& layout, const InputState& input);
    // True when the pointer is over a raycast-target UI graphic (so game code can ignore the
    // press).
    bool pointerOverUI() const { return over_; }
    InputField* focusedField() const { return focused_.get(); }
    void Reset();

  private:
    void AdoptCodeFocus(const UiLayout& layout);
    void UpdateTints(const UiLayout& layout, const InputState& input, Selectable* hovered);
    Ref<Selectable> pressed_;
    Ref<InputField> focused_;
    bool over_ = false;
};

}  // namespace engine
