// Helpers shared by the render and UI tests: scripted pointer input by frame and pixel checks.
#pragma once

#include <cstdlib>
#include <deque>
#include <functional>

#include "engine/core/Engine.h"
#include "engine/core/Input.h"
#include "engine/render/Texture.h"

namespace rendertest {

// Feeds one input action per frame through the engine's input hook.
class InputQueue {
  public:
    explicit InputQueue(engine::Engine& e) {
        e.SetInputHook([this](engine::InputState& in) {
            if (actions_.empty()) return;
            auto a = std::move(actions_.front());
            actions_.pop_front();
            if (a) a(in);
        });
    }
    void Then(std::function<void(engine::InputState&)> a) { actions_.push_back(std::move(a)); }
    void Idle() { actions_.push_back({}); }
    void Down(engine::Vector2 p) {
        Then([p](engine::InputState& in) { in.PointerDown(p); });
    }
    void Up(engine::Vector2 p) {
        Then([p](engine::InputState& in) { in.PointerUp(p); });
    }
    void Click(engine::Vector2 p) {
        Down(p);
        Up(p);
    }
    bool empty() const { return actions_.empty(); }

  private:
    std::deque<std::function<void(engine::InputState&)>> actions_;
};

inline void RunUntilIdle(engine::Engine& e, InputQueue& q, int extra = 1) {
    while (!q.empty()) e.RunFrame(1.f / 60.f);
    for (int i = 0; i < extra; ++i) e.RunFrame(1.f / 60.f);
}

inline bool HaveDisplay() {
    const char* d = std::getenv("DISPLAY");
    return d && *d;
}

// Largest channel difference between a pixel and a colour, in bytes.
inline int ColorDistance(const engine::Color& a, const engine::Color& b) {
    const auto ch = [](float x, float y) {
        return std::abs(int(std::lround(x * 255)) - int(std::lround(y * 255)));
    };
    return std::max({ch(a.r, b.r), ch(a.g, b.g), ch(a.b, b.b)});
}

}  // namespace rendertest
