// TweenLoop — a button or badge that pulses: its scale by (`Val`, `Val`) and back over `time_`
// seconds, for ever, linear; with `needColor` its colour goes to `colr` and back as well.
//
// It remembers the local scale (and the colour of its canvas image, if it has one) when created.
// Whenever it is enabled or disabled it puts that scale back and the image to opaque white, so a
// pulse cut off half way never leaves the object swollen or tinted. Disabling stops its own pulse
// (never other tweens of the object); enabling it again after it started pulses again.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/tween/TweenDesc.h"

class TweenLoop : public engine::Behaviour {
  public:
    float Val = 1.1f;
    float time_ = 1.5f;
    bool needColor = false;
    engine::Color colr{0.5f, 0.5f, 0.5f, 1.f};
    engine::Vector3 orgScale{1, 1, 1};
    engine::Color orgColor = engine::Color::White();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

  private:
    void pulse();
    void restore();

    bool started_ = false;
    engine::TweenId scaleTween_ = 0, colorTween_ = 0;
};
