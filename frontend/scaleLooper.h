// scaleLooper — when it starts, the object's scale goes to (`xamount`, `yamount`, `Zamount`) over
// `time_` seconds with ease `estype`, looping as `looptype` says (ping-pong unless set).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenDesc.h"

class scaleLooper : public engine::Behaviour {
  public:
    float xamount = 1, yamount = 1, Zamount = 1;
    float time_ = 1;
    engine::EaseType estype = engine::EaseType::Linear;
    engine::LoopKind looptype = engine::LoopKind::PingPong;

    void Start() override;
};
