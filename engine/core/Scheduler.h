// Scheduler — calls of behaviour methods by name, after a delay and optionally repeating.
//
//     engine.scheduler().Schedule(runner, "StartRun", 0.5f, 0.f);  // Behaviour::Invoke does this
//     engine.scheduler().Cancel(runner, "StartRun", false);
//
// A call is due once the scaled game clock reaches its time, so nothing runs at time scale 0. The
// engine runs the due calls once a frame, after Update: a call scheduled while they run waits for
// the next frame, and a repeating call keeps its rhythm (the next due time is the last plus the
// rate, not "now" plus the rate). A name the behaviour's method table lacks is a logged error and
// schedules nothing; a destroyed target receives nothing. The scheduler only holds weak
// references, so it never keeps a behaviour alive.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Behaviour;
struct TimeState;

class Scheduler {
  public:
    // `time` is the engine's clock; it must outlive the scheduler.
    explicit Scheduler(const TimeState& time) : time_(time) {}

    // Calls `method` after `delay` seconds of scaled time, then every `repeat` seconds when
    // `repeat` > 0. Negative values count as 0.
    void Schedule(Behaviour& target, std::string_view method, float delay, float repeat);
    // Cancels the target's calls of `method`, or all of its calls when `all` is set.
    void Cancel(const Behaviour& target, std::string_view method, bool all);
    // Whether the target has a pending call of `method` (of any method when `any` is set).
    bool Has(const Behaviour& target, std::string_view method, bool any) const;

    // Makes the calls that are due now; called once per frame by the engine.
    void RunDue();
    void Clear() { calls_.clear(); }
    std::size_t pendingCount() const { return calls_.size(); }

  private:
    struct Call {
        Ref<Behaviour> target;
        std::string method;
        double due = 0;
        float repeat = 0;
        bool cancelled = false;
    };

    const TimeState& time_;
    // Entries are boxed: a call may schedule more (growing the vector) while another runs.
    std::vector<std::unique_ptr<Call>> calls_;
};

}  // namespace engine
