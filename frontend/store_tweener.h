// store_tweener — the store's other scroll behaviour: fixed steps while the finger is held.
//
// While held, the content moves 0.25 a frame toward the side the pointer has moved to since the
// press (up to y = 6.5 or down to -6.5), whatever the drag speed; on the release it snaps back into
// -5.7 .. 5.5. Kept for store scenes that want stepped scrolling; the store page uses StoreDrag.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Image;
}

class store_tweener : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> TargetObject;
    engine::Vector2 currentPos{0, 0};
    float YY = 0;
    engine::Ref<engine::Image> touch;  // the image of "Touch_tex", when the scene has one

    void Start() override;
    void Update() override;
};
