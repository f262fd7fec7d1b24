// pingPong2 — a crusher that rises and falls: every frame its y goes linearly between
// `yCenter` - `hight` / 2 and `yCenter` + `hight` / 2, one way in `hight` / 2 seconds of game time
// (so at game time 0 it is at the bottom, after `hight` / 2 s at the top). x and z stay.
//
// When it starts it looks up its child "SmashBoxAttacher" (kept in `SmashBoxAttacher`).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class pingPong2 : public engine::Behaviour {
  public:
    float yCenter = 0;
    float hight = 10.f;
    engine::Ref<engine::GameObject> SmashBoxAttacher;

    void Start() override;
    void Update() override;

    // The height at game time `t`.
    float HeightAt(float t) const;
};
