// Button — a click target: onClick runs when the pointer is pressed and released over it.
//
//     auto* b = obj->AddComponent<Button>();
//     b->onClick.AddListener([this] { OnPlay(); });
//
// A press that starts on the button and ends elsewhere (or a release on a button the press did not
// start on) is no click. A disabled (`interactable` false) button never clicks.
#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

class Button final : public Selectable {
  public:
    UiEvent<> onClick;
    void OnClick() override;
};

}  // namespace engine
