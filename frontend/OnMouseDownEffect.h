// OnMouseDownEffect — the press effect of a 3D button (a level tile, a page button).
//
// A press on the object's collider plays, unless a tween already runs on the object (a second
// press during the effect does nothing), the effects its flags ask for: `scale` (back from 0.8 x,
// 0.8 y, 0.5 z of its scale over 0.5 s), `fade` (back from alpha 0.5, the library's default time)
// and `posY` (back up from 0.1 below, the default time). Then, unless `HideScoresRestrict`, the
// level page's profile strip is hidden 0.2 s later. `instance` is the last object pressed.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/Object.h"

class OnMouseDownEffect : public engine::Behaviour {
  public:
    static inline engine::Ref<OnMouseDownEffect> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(OnMouseDownEffect);

    bool scale = true;
    bool fade = false;
    bool posY = false;
    bool HideScoresRestrict = false;

    void OnMouseDown() override;
    void HideScores();

    LR_METHODS(OnMouseDownEffect, {"HideScores", &OnMouseDownEffect::HideScores})
};
