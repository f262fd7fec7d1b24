// PressDip — the pressed look of a 3D page button: while a press on the button's collider is
// held, its moving parts (the cap with face and highlight, the icon, the label) sink onto the
// darker lip under them, and rise again when the press is let go (or the button is turned off
// mid-press).
//
//     auto* dip = root->AddComponent<frontend::PressDip>();
//     dip->parts = {cap, label};  dip->travel = {0, -0.06f, 0.1f};
//
// It moves only children of the button: the collider on the button's root stays where the page's
// ray expects it, and effects that scale or move the root keep working beside it.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace frontend {

class PressDip : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> parts;
    engine::Vector3 travel{0, -0.05f, 0.08f};  // how far the cap sinks, in the button's space

    bool pressed() const { return pressed_; }

    void OnMouseDown() override;
    void Update() override;
    void OnDisable() override;

  private:
    void release();

    bool pressed_ = false;
    std::vector<engine::Vector3> rest_;  // the parts' positions when the press began
};

}  // namespace frontend
