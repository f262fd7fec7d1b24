// RoutineRunner — the timed routines (coroutines) of every behaviour, resumed when their wait ends.
//
//     CoroutineId id = engine.routines().Start(runner, runner.CountDown());  // StartCoroutine
//     engine.routines().Stop(runner, id);
//
// Start runs the routine at once up to its first wait. Once a frame, after the scheduled calls,
// the engine calls ResumeDue: every routine whose wait is over (scaled or real seconds, the next
// frame, a predicate, a child routine that finished) runs on to its next wait. A routine resumes
// at most once per frame, so one started during ResumeDue first waits. Awaiting another Coroutine
// starts it as a child routine of the same owner. A routine belongs to the behaviour that started
// it: it ends on Stop / StopAll (which the engine calls when the owner's object is deactivated or
// destroyed) and is dropped when its owner is gone. Starting one on an inactive object is a
// logged error.
#pragma once

#include <memory>
#include <vector>

#include "engine/core/Coroutine.h"
#include "engine/core/Object.h"

namespace engine {

class Behaviour;
struct TimeState;

class RoutineRunner {
  public:
    // `time` is the engine's clock; it must outlive the runner.
    explicit RoutineRunner(const TimeState& time);
    ~RoutineRunner();
    RoutineRunner(const RoutineRunner&) = delete;
    RoutineRunner& operator=(const RoutineRunner&) = delete;

    // 0 when the routine is empty or the owner's object is inactive.
    CoroutineId Start(Behaviour& owner, Coroutine routine);
    void Stop(const Behaviour& owner, CoroutineId id);
    void StopAll(const Behaviour& owner);

    // Resumes every routine whose wait is over; called once per frame by the engine.
    void ResumeDue();
    // Destroys every routine frame (at engine teardown).
    void Clear();
    std::size_t count() const { return routines_.size(); }

  private:
    struct Routine;
    bool resume(Routine& r);
    bool ready(const Routine& r) const;

    const TimeState& time_;
    std::vector<std::unique_ptr<Routine>> routines_;
    CoroutineId nextId_ = 1;
};

}  // namespace engine
