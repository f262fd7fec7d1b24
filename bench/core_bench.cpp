// Frame cost of the engine core: many active behaviours with an empty per-frame method.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"

namespace {

class EmptyUpdate : public engine::Behaviour {
  public:
    void Update() override {}
};

class Idle : public engine::Behaviour {};  // no per-frame method at all

// Puts each of the n behaviours on an object of its own and times whole frames, so the cost
// includes whatever else the engine does in a frame.
template <class B>
void FrameWithBehaviours(benchmark::State& state) {
    engine::Engine e;
    const auto n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) engine::GameObject::Create("b")->AddComponent<B>();
    // Run before the timed loop, so first-frame work stays out of the result.
    e.RunFrame(1.f / 60.f);  // Start calls
    for (auto _ : state) e.RunFrame(1.f / 60.f);
    // Counts behaviours, not frames: 100 iterations with 10000 behaviours are 1000000 items.
    state.SetItemsProcessed(state.iterations() * n);
}

void BM_FrameEmptyUpdate(benchmark::State& s) {
    FrameWithBehaviours<EmptyUpdate>(s);
}
void BM_FrameIdleBehaviours(benchmark::State& s) {
    FrameWithBehaviours<Idle>(s);
}

class Waiter : public engine::Behaviour {
  public:
    engine::Coroutine Loop() {
        // 0.1 s is about six steps of 1/60 s, so most frames measure routines that are still
        // waiting.
        for (;;) co_await engine::WaitForSeconds(0.1f);
    }
    void Start() override { StartCoroutine(Loop()); }
};

void BM_FrameRoutines(benchmark::State& s) {
    FrameWithBehaviours<Waiter>(s);
}

}  // namespace

BENCHMARK(BM_FrameEmptyUpdate)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameIdleBehaviours)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameRoutines)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
