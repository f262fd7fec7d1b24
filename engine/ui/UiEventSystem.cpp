/*
 * Turns one frame of pointer and keyboard state into calls on the controls of a laid-out canvas.
 * Process finds the control under the pointer, handles press and then release, settles which field
 * has the focus, feeds it the input and finally recolours the controls. The pressed control and
 * the focused field are remembered between frames.
 */
#include "engine/ui/UiEventSystem.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiLayout.h"

namespace engine {

void UiEventSystem::Reset() {
    pressed_.reset();
    focused_.reset();
    over_ = false;
}

void UiEventSystem::Process(const UiLayout& layout, const InputState& input) {
    const int hit = layout.Hit(input.pointerPosition());
    over_ = hit >= 0;
    const UiPart control = hit >= 0 ? layout.ControlFor(hit) : UiPart{};
    Selectable* target = control.selectable();
    if (target && !target->IsInteractable()) target = nullptr;  // a disabled control still blocks

    if (input.pointerDown()) {
        pressed_ = target;
        if (InputField* f = focused_.get(); f && f != target) {
            focused_.reset();
            f->DeactivateInputField();
        }
        if (target) {
            target->OnPointerDown();
            // OnPointerDown is what raises the focus flag, so the field is tracked only once that
            // has worked.
            if (InputField* field = control.inputField(); field && field->isFocused())
                focused_ = field;
        }
    }
    if (input.pointerUp()) {
        Selectable* pressed = pressed_.get();
        pressed_.reset();
        // Pressing one control and releasing over another, or over one that is no longer
        // interactable, clicks neither.
        if (pressed && pressed == target) pressed->OnClick();
    }
    AdoptCodeFocus(layout);
    if (InputField* f = focused_.get()) {
        if (!f->isFocused() || !f->isActiveAndEnabled()) {
            focused_.reset();
            // Does nothing if the field already ended its own editing; for one disabled while
            // focused it ends the editing and calls onEndEdit.
            f->DeactivateInputField();
        } else {
            f->ProcessInput(input);
            if (!f->isFocused()) focused_.reset();  // Return ended the editing
        }
    }
    UpdateTints(layout, input, target);
}

// When several fields were focused by code, each one met takes over from the one before, so the
// last in layout order keeps the focus.
void UiEventSystem::AdoptCodeFocus(const UiLayout& layout) {
    // A field focused by code (ActivateInputField) takes the keyboard from the current one.
    for (const UiNode& n : layout.nodes())
        for (const UiPart& part : layout.parts(n)) {
            InputField* f = part.inputField();
            if (!f || !f->isFocused() || f == focused_.get()) continue;
            if (InputField* old = focused_.get()) old->DeactivateInputField();
            focused_ = f;
        }
}

void UiEventSystem::UpdateTints(const UiLayout& layout, const InputState& input,
                                Selectable* hovered) {
    for (const UiNode& n : layout.nodes())
        for (const UiPart& part : layout.parts(n)) {
            Selectable* s = part.selectable();
            if (!s) continue;
            SelectionState st = SelectionState::Normal;
            // Disabled wins over Pressed, and Pressed over Highlighted; a held control stays
            // Pressed even when the pointer has slid off it.
            if (!s->IsInteractable())
                st = SelectionState::Disabled;
            else if (s == pressed_.get() && input.pointerHeld())
                st = SelectionState::Pressed;
            else if (s == hovered)
                st = SelectionState::Highlighted;
            s->setState(st);
            if (Graphic* g = s->graphic()) g->setStateTint(s->stateTint());
        }
}

}  // namespace engine
