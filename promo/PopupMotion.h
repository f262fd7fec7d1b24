// PopupMotion — the popups' shared motions and small scene helpers.
//
//   promo::SlideIn(panel);                  // down from 1000 above into place over 0.4 s,
//   springing promo::PopInLate(closeBtn, 2.5f, 0.5f); // scale in from nothing after a delay,
//   springing promo::SetText(desc, "Thank you!");     // the Text on an object, when it has one
#pragma once

#include <string>

#include "engine/core/GameObject.h"

namespace promo {

// `ignoreTimeScale`: the slide also plays while the game is paused (the exit panel in a run).
void SlideIn(engine::GameObject* panel, bool ignoreTimeScale = false);
// Stops the object's tweens, sets its scale to 1 and scales it in from 0 (x and y) over `time`
// seconds after `delay`, with the spring ease.
void PopInLate(engine::GameObject* obj, float delay, float time, bool ignoreTimeScale = false);
void SetText(engine::GameObject* obj, const std::string& text);
std::string TextOf(engine::GameObject* obj);
void SetShown(engine::GameObject* obj, bool shown);

}  // namespace promo
