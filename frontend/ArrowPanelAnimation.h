// ArrowPanelAnimation — arrows that run along a panel: every physics step the main texture offset
// of the object's material follows game time x `AnimationSpeed`.
//
// `front` scrolls along the texture's v (up, or down with `backward`), otherwise along u (right,
// or left with `ToLeft`); the other coordinate keeps the value the material has. `indexValue` picks
// the material; a renderer here carries one, so any other index leaves the panel still.
//
// The offset is kept below 10 in size by wrapping (10 whole texture lengths, so the picture does
// not jump); set back to a fixed 0 it would freeze the arrows once the game time passed 10 s.
#pragma once

#include "engine/core/Behaviour.h"

class ArrowPanelAnimation : public engine::Behaviour {
  public:
    bool StartAnimation = true;
    float AnimationSpeed = 1.f;
    bool front = false;
    bool backward = false;
    bool ToLeft = false;
    int indexValue = 0;
    float offset = 0;

    void FixedUpdate() override;
};
