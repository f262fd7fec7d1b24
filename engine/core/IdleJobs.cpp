/*
 * Counts out delayFrames updates, then runs one stored job per update.
 */
#include "engine/core/IdleJobs.h"

namespace engine {

void IdleJobs::Update() {
    if (waited_ < delayFrames) {
        ++waited_;
        return;
    }
    if (next_ < jobs.size()) jobs[next_++]();
}

}  // namespace engine
