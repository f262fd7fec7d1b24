// CointestTween — a coin that flies away down the track: when it starts it becomes `mee` and moves
// to its z + 300 over 3 s, linear.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/Object.h"

class CointestTween : public engine::Behaviour {
  public:
    static inline engine::Ref<CointestTween> mee;
    static void ResetClassState() { mee.reset(); }
    LR_CLASS_STATE(CointestTween);

    void Start() override;
    void OnDestroy() override;
};
