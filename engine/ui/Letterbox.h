// Letterbox — keeps a RawImage at its texture's shape, as large as fits inside its parent.
//
//     auto* fit = image->gameObject().AddComponent<engine::Letterbox>();   // a RawImage's object
//
// Every frame (after the updates, before drawing) the element is centred in its parent's
// rectangle and sized to the largest rectangle of the texture's width : height that fits, so a
// video or picture is letterboxed rather than stretched. Without a texture it fills the parent.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace engine {

class Letterbox : public Behaviour {
  public:
    // The fitted size (reference pixels) for content of `aspect` (width / height) in `parent`.
    static Vector2 Fit(Vector2 parent, float aspect);

    void LateUpdate() override;
};

}  // namespace engine
