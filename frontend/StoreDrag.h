// StoreDrag — scrolls the store's content with the finger, with inertia and soft bounds.
//
// While the pointer is held the content follows its vertical movement (0.0053 world units per
// pixel, doubled when applied); after the release it coasts on, slowing to 0.9 of its speed each
// frame. Beyond y = -4 or below y = -5.7 it is pulled back each frame by the fraction
// min(1, frame time x 10) of the overshoot, so it comes to rest between the two. The store page
// uses this behaviour: a flick feels like a touch list, where store_tweener's fixed steps do not.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class StoreDrag : public engine::Behaviour {
  public:
    static inline engine::Ref<StoreDrag> Mee;
    static void ResetClassState() { Mee.reset(); }
    LR_CLASS_STATE(StoreDrag);

    static constexpr float kTop = -4.f;
    static constexpr float kBottom = -5.7f;

    engine::Ref<engine::GameObject> dragObj;
    float initx = 0;  // the pointer's y at the last frame of the drag
    bool onpress = false;
    float ydiff = 0;
    float offset = 0;  // world units per frame, before doubling

    void Start() override;
    void Update() override;
    void OnDestroy() override;
};
