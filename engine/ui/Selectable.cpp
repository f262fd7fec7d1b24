/*
 * Picks the tint for a control's state and the graphic that receives it.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace engine {

Color Selectable::stateTint() const {
    // Asked directly rather than through state_, so a control disabled since the last setState
    // still gets the disabled colour.
    if (!IsInteractable()) return colors.disabledColor;
    switch (state_) {
        case SelectionState::Highlighted:
            return colors.highlightedColor;
        case SelectionState::Pressed:
            return colors.pressedColor;
        default:
            return colors.normalColor;
    }
}

Graphic* Selectable::graphic() const {
    if (Graphic* g = targetGraphic.get()) return g;
    return gameObject().GetComponent<Graphic>();
}

}  // namespace engine
