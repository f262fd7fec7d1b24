// PointerPress — delivers OnMouseDown to the object under a pointer press.
//
// Installed once beside the physics world and the renderer: in the frame a pointer is pressed it
// casts the main camera's ray through the pointer and calls OnMouseDown on the behaviours of the
// collider hit, before any Update runs. A press the UI took (InputState::pointerTaken) casts
// nothing. Without a camera or a physics world it does nothing.
#pragma once

#include "engine/core/Engine.h"

namespace engine {

class PointerPress final : public Subsystem {
  public:
    void OnInput(InputState& input) override;
};

}  // namespace engine
