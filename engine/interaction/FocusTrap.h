// FocusTrap — marks the root of a modal popup: while it is active, keys and the pad stay inside.
//
//     popupRoot->AddComponent<FocusTrap>();
//
// While one or more traps are active, the focus ring (FocusRing) walks only the Focusables under
// the topmost of them, the back key presses only a back button under it, and the arrow keys never
// fall through to the page as swipes. The topmost trap is the one drawn last: the highest canvas
// sortingOrder, then the later place in its canvas's hierarchy.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class FocusTrap final : public Component {};

}  // namespace engine
