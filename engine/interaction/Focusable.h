// Focusable — marks a button (2D or 3D) as a stop of the keyboard and pad focus ring.
//
//     obj->AddComponent<Focusable>()->order = 3;      // walked after orders 0..2
//     home->AddComponent<Focusable>()->backKey = true; // Escape / pad B presses it
//
// The ring (FocusRing) walks the active Focusables of the loaded scenes in `order` (ties in
// creation order) and presses the focused one with a real pointer press and release at its centre
// on screen, so the page's own tap handling (ray casts, OnMouseDown, canvas buttons) does the rest.
// It never calls the page directly.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class Focusable final : public Component {
  public:
    int order = 0;
    // The page's back or home button: the back key presses it (besides being the back key).
    bool backKey = false;
};

}  // namespace engine
