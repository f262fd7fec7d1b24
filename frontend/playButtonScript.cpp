/*
 * Prepares a looping scale and colour pulse at creation and starts it later by a named call, while
 * a press plays short one-off tweens chosen by three independent flags.
 */
#include "frontend/playButtonScript.h"

#include "frontend/Accessibility.h"

#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

using engine::Tween;

void playButtonScript::Awake() {
    const engine::Vector3 s = transform().localScale();
    args = Tween::ScaleTo(&gameObject(), engine::Vector3{s.x * 1.1f, s.y * 1.1f, s.z * 1.1f})
               .Time(1)
               .Loop(engine::LoopKind::PingPong)
               .Delay(0.1f)
               .Ease(engine::EaseType::Linear);
    args2 = Tween::ColorTo(colourTarget ? colourTarget.get() : &gameObject(), col1)
                .Time(1)
                .Loop(engine::LoopKind::PingPong)
                .Delay(0.1f)
                .Ease(engine::EaseType::Linear);
    Invoke("StartPulse", 5);
}

void playButtonScript::StartPulse() {
    // The setting is read once, when the delay ends, so changing it later neither stops a running
    // pulse nor starts one that was skipped.
    if (frontend::Accessibility::ReducedMotion()) return;  // reduced motion: no pulsing
    if (args) args->Start();
    if (args2) args2->Start();
}

void playButtonScript::OnMouseDown() {
    // This is the scale at the moment of the press, possibly in mid-pulse: an x of 1.05 starts
    // from 0.84. The z start is a fixed 0.5, not a share of the current z.
    const engine::Vector3 s = transform().localScale();
    if (scale)
        Tween::ScaleFrom(&gameObject(), engine::Vector3{s.x * 0.8f, s.y * 0.8f, 0.5f})
            .Time(0.5f)
            .Start();
    if (fade) Tween::FadeFrom(&gameObject(), 0.5f).Time(0.5f).Start();
    if (posY) {
        const engine::Vector3 p = transform().localPosition();
        Tween::MoveLocalFrom(&gameObject(), engine::Vector3{p.x, p.y - 0.1f, p.z})
            .Time(0.5f)
            .Start();
    }
}
