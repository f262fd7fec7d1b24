// HiddenUnderSettings — keeps canvas widgets of the menu out of the way of its settings panel.
//
//     auto* keep = pageObject->AddComponent<frontend::HiddenUnderSettings>();
//     keep->page = menuPage;
//     keep->target = profileWidgets;   // a container of canvas widgets drawn over the page
//
// The menu's settings panel is a 3D board in the middle of the screen; canvas widgets drawn over
// the page (the profile panel, the weekly prize button) would cover its buttons and, since the
// canvas takes the presses that land on it, answer in their place. While the panel is open, and
// until it has faded out and hidden itself, the target is hidden; then it shows again. Only the
// container is switched, so the widgets inside keep whatever their own behaviours show.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class MenuPage;

namespace frontend {

class HiddenUnderSettings : public engine::Behaviour {
  public:
    engine::Ref<MenuPage> page;
    engine::Ref<engine::GameObject> target;

    // True while the page's settings panel is open or still on screen.
    bool settingsShown() const;

    void LateUpdate() override;
};

}  // namespace frontend
