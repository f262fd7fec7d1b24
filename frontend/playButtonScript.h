// playButtonScript — the idle pulse and the press effect of a menu button.
//
// Five seconds after the button is created it starts pulsing: its scale to 1.1 times its own and
// its colour to `col1` and back, one second each way, for ever. A press on its collider plays the
// effects its flags ask for, together: `scale` (back from 0.8 x, 0.8 y, 0.5 z of its scale),
// `fade` (back from alpha 0.5) and `posY` (back up from 0.1 below), each over half a second. The
// page's name test does the button's action.
#pragma once

#include <optional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenDesc.h"

class playButtonScript : public engine::Behaviour {
  public:
    engine::Color col1{1, 0.85f, 0.3f, 1};
    bool scale = true;
    bool fade = false;
    bool posY = false;
    // What the colour pulse tints, with its children: the button itself when empty. A scene
    // points it at the button's face to keep a white caption white.
    engine::Ref<engine::GameObject> colourTarget;

    std::optional<engine::TweenDesc> args, args2;  // the prepared pulse (scale, colour)

    void Awake() override;
    void OnMouseDown() override;
    void StartPulse();

    LR_METHODS(playButtonScript, {"StartPulse", &playButtonScript::StartPulse})
};
