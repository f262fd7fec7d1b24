/*
 * Turns a press into short From tweens that end at the object's current pose, then schedules the
 * hiding of the level strip.
 */
#include "frontend/OnMouseDownEffect.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "frontend/DecorLinks.h"

using engine::Tween;

void OnMouseDownEffect::OnMouseDown() {
    engine::GameObject* self = &gameObject();
    // A From tween ends at the pose it finds, so starting again mid-effect would settle on a
    // half-shrunk scale.
    if (Tween::IsTweening(self)) return;
    instance = this;
    const engine::Vector3 s = transform().localScale();
    // The z start is 0.5 itself, not a share of s.z.
    if (scale)
        Tween::ScaleFrom(self, engine::Vector3{s.x * 0.8f, s.y * 0.8f, 0.5f}).Time(0.5f).Start();
    if (fade) Tween::FadeFrom(self, 0.5f).Start();
    if (posY) {
        const engine::Vector3 p = transform().localPosition();
        Tween::MoveLocalFrom(self, engine::Axes{.y = p.y - 0.1f}).Start();
    }
    if (!HideScoresRestrict) Invoke("HideScores", 0.2f);
}

void OnMouseDownEffect::HideScores() {
    frontend::HideLevelStrip();
}
