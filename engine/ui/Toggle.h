// Toggle — an on/off switch: each click flips isOn and calls onValueChanged(isOn).
//
// `graphic` (the check mark) is shown while on. Setting isOn by code also calls the listeners when
// the value changes; SetIsOnWithoutNotify does not.
#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Toggle final : public Selectable {
  public:
    UiEvent<bool> onValueChanged;
    Ref<Graphic> checkGraphic;

    bool isOn() const { return isOn_; }
    void setIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void OnClick() override;

  private:
    void ShowCheck() const;
    bool isOn_ = true;
};

}  // namespace engine
