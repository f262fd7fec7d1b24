#include "engine/core/FramePacer.h"

#include <algorithm>
#include <thread>

namespace engine {

FramePacer::FramePacer(double framesPerSecond)
    : rate_(std::clamp(framesPerSecond, 1.0, 1000.0)),
      period_(
          std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / rate_))) {
}

FramePacer::Clock::time_point FramePacer::NextStart(Clock::time_point now) {
    // The first frame counts as on time: its start is not known here, its end is.
    Clock::time_point next = due_ ? *due_ + period_ : now;
    if (!due_) next += period_;
    if (next < now) next = now;  // late: go at once, and count the next deadline from here
    due_ = next;
    return next;
}

void FramePacer::Wait() {
    const auto now = Clock::now();
    const auto next = NextStart(now);
    if (next > now) std::this_thread::sleep_until(next);
}

}  // namespace engine
