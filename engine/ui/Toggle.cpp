/*
 * Keeps the check mark and the listeners in step with the on/off value.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"

namespace engine {

void Toggle::ShowCheck() const {
    if (Graphic* g = checkGraphic.get()) g->setEnabled(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheck();
}

void Toggle::setIsOn(bool on) {
    if (on == isOn_) {
        // Refreshes the mark even without a change, as checkGraphic may have been assigned since.
        ShowCheck();
        return;
    }
    SetIsOnWithoutNotify(on);
    onValueChanged.Invoke(isOn_);
}

void Toggle::OnClick() {
    if (IsInteractable()) setIsOn(!isOn_);
}

}  // namespace engine
