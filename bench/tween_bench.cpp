// Frame cost of the tween library: 1000 running tweens (goal: well under 0.1 ms per frame).
#include <benchmark/benchmark.h>

#include "engine/core/Colorable.h"
#include "engine/core/Engine.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace {

using namespace engine;

// Gives the fade tweens a colour to work on; it only stores the value, so no drawing cost enters
// the timings.
class Tint : public Component, public Colorable {
  public:
    Color value;
    Color color() const override { return value; }
    void setColor(const Color& c) override { value = c; }
};

// Endless ping-pong tweens never finish, so every measured frame runs all of them.
void StartMix(int n, bool mixed, float* sink) {
    for (int i = 0; i < n; ++i) {
        GameObject* obj = GameObject::Create("t");
        const float f = static_cast<float>(i);
        // Every object starts with a move; with `mixed` set, only those where i % 5 is 0 keep it,
        // so 1000 objects give 200 of each kind.
        TweenDesc d = Tween::MoveLocalTo(obj, Vector3{f, 1, 2});
        if (mixed) switch (i % 5) {
                case 1:
                    d = Tween::ScaleTo(obj, {.x = 2.f, .y = 2.f});
                    break;
                case 2:
                    d = Tween::RotateLocalTo(obj, {.z = 90.f});
                    break;
                case 3:
                    // The lambda holds the bare pointer, so the caller's float must outlive every
                    // run of these tweens.
                    d = Tween::Value(obj, 0.f, f).OnUpdate([sink](float v) { *sink += v; });
                    break;
                case 4:
                    obj->AddComponent<Tint>();
                    d = Tween::FadeTo(obj, 0.f);
                    break;
                default:
                    break;
            }
        // Durations run from 1 s at i = 0 to 1.999 s at i = 999, so the tweens drift apart instead
        // of all turning on the same frame.
        d.Time(1.f + f * 0.001f).Ease(EaseType::InOutSine).Loop(LoopKind::PingPong);
        d.Start();
    }
}

// Only the tween pass.
void BM_TweenPass(benchmark::State& state) {
    Engine e;
    auto& tweens = e.AddSubsystem<TweenSystem>();
    float sink = 0;
    StartMix(static_cast<int>(state.range(0)), state.range(1) != 0, &sink);
    // One frame runs untimed, keeping first-frame work out of the measured loop.
    e.RunFrame(1.f / 60.f);
    for (auto _ : state) {
        tweens.OnAfterRoutines(1.f / 60.f, 1.f / 60.f);
        benchmark::DoNotOptimize(sink);
    }
    // Counts one item per tween per frame, so the reported rate is tweens per second.
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

// A whole engine frame with the tweens running (objects without behaviours, no renderer).
void BM_FrameWithTweens(benchmark::State& state) {
    Engine e;
    e.AddSubsystem<TweenSystem>();
    float sink = 0;
    StartMix(static_cast<int>(state.range(0)), true, &sink);
    e.RunFrame(1.f / 60.f);
    for (auto _ : state) e.RunFrame(1.f / 60.f);
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

}  // namespace

// The second argument is `mixed`: 0 times moves alone, 1 all five kinds. The 0.1 ms goal reads as
// 100 here.
BENCHMARK(BM_TweenPass)->Args({1000, 0})->Args({1000, 1})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameWithTweens)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
