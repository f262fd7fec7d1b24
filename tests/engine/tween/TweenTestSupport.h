// Small fixtures for the tween tests: a colourable component, a behaviour with methods callable by
// name, and an engine with the tween system installed.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Colorable.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace tween_test {

class Tint : public engine::Component, public engine::Colorable {
  public:
    engine::Color value{1, 1, 1, 1};
    engine::Color color() const override { return value; }
    void setColor(const engine::Color& c) override { value = c; }
};

class Listener : public engine::Behaviour {
  public:
    int finished = 0;
    std::vector<float> values;
    void Finished() { ++finished; }
    void Amount(float v) { values.push_back(v); }
    LR_METHODS(Listener, {"Finished", &Listener::Finished}, {"Amount", &Listener::Amount})
};

struct TweenWorld {
    engine::Engine engine;
    engine::TweenSystem& tweens = engine.AddSubsystem<engine::TweenSystem>();

    void Frames(int n, float step) {
        for (int i = 0; i < n; ++i) engine.RunFrame(step);
    }
};

}  // namespace tween_test
