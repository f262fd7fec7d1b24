// HiddenWhileOpen — keeps other objects out of sight while its own object is active.
//
//     panel->AddComponent<frontend::HiddenWhileOpen>()->hidden = {profilePanel, timerPanel};
//
// A page's canvas draws over everything in the scene, so a 3D panel opened over the page (the
// menu's settings) would have the canvas's widgets across it, catching the presses meant for the
// panel's buttons. While the panel is active the listed objects are hidden; when it goes, those
// that were showing come back.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace frontend {

class HiddenWhileOpen : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> hidden;

    void OnEnable() override;
    void OnDisable() override;

  private:
    std::vector<engine::Ref<engine::GameObject>> wereShowing_;
};

}  // namespace frontend
