// objectsSlide — drags `targetObj` sideways with the pointer, and lets it glide on.
//
// Every frame while its object is active: a press keeps the pointer in `pos1`; while held and at
// the release `pos2` is the pointer and `diff` = `pos1`.x - `pos2`.x. While the target's world x
// lies strictly between -4.2 and 0.6 it moves toward x - `diff` / 200 by min(2 x frame time, 1)
// of the gap; past an end it is put just inside it (-4.199 or 0.599) in the same frame. `diff`
// keeps its last value after the release, so the target glides on until it rests at an end.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

class objectsSlide : public engine::Behaviour {
  public:
    static constexpr float kLeftEnd = -4.2f, kRightEnd = 0.6f;

    engine::Ref<engine::GameObject> targetObj;
    engine::Vector3 pos1{0, 0, 0}, pos2{0, 0, 0};
    float diff = 0;

    void Update() override;
};
