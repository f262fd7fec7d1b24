/*
 * Runs a ping-pong scale tween, and optionally a colour tween, whose ids are kept so that restore
 * can stop exactly these two. Awake must record the scale before restore first runs, since restore
 * writes it back.
 */
#include "frontend/TweenLoop.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"

using engine::Tween;

void TweenLoop::Awake() {
    orgScale = transform().localScale();
    if (const auto* image = gameObject().GetComponent<engine::Image>()) orgColor = image->color();
}

void TweenLoop::Start() {
    // Until this is set, OnEnable only restores; otherwise an enable before Start would leave two
    // pulses running.
    started_ = true;
    pulse();
}

void TweenLoop::pulse() {
    scaleTween_ = Tween::ScaleBy(&gameObject(), engine::Axes{.x = Val, .y = Val})
                      .Time(time_)
                      .Ease(engine::EaseType::Linear)
                      .Loop(engine::LoopKind::PingPong)
                      .Start();
    if (needColor)
        colorTween_ = Tween::ColorTo(&gameObject(), colr)
                          .Time(time_)
                          .Loop(engine::LoopKind::PingPong)
                          .Start();
}

void TweenLoop::restore() {
    // The tweens stop before the scale and colour are written, or a running one could overwrite
    // them.
    Tween::Stop(scaleTween_);
    Tween::Stop(colorTween_);
    scaleTween_ = colorTween_ = 0;
    transform().setLocalScale(orgScale);
    if (auto* image = gameObject().GetComponent<engine::Image>())
        image->setColor(engine::Color::White());
}

void TweenLoop::OnEnable() {
    restore();
    if (started_) pulse();
}

void TweenLoop::OnDisable() {
    restore();
}
