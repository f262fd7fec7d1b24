/*
 * Runs the click listeners, but only while the button is interactable.
 */
#include "engine/ui/Button.h"

namespace engine {

void Button::OnClick() {
    if (IsInteractable()) onClick.Invoke();
}

}  // namespace engine
