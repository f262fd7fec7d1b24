/*
 * Turns a drag or a world position into a discrete move or lane, keeping no state between calls.
 */
#include "run/runner/RunnerRules.h"

#include <cmath>
#include <cstddef>

#include "run/Lanes.h"

namespace run::runner {

std::optional<Swipe> ClassifySwipe(engine::Vector2 drag, float minimumDrag) {
    const float ax = std::fabs(drag.x);
    const float ay = std::fabs(drag.y);
    // The longer axis alone decides: with minimum 36, (-50, 40) is Left, though 40 would pass too.
    if (ax > ay) {
        if (ax > minimumDrag) return drag.x < 0 ? Swipe::Left : Swipe::Right;
        return std::nullopt;
    }
    if (ay > minimumDrag) return drag.y < 0 ? Swipe::Roll : Swipe::Jump;
    return std::nullopt;
}

int RestoreIndexFromX(float x, int previous) {
    if (x > 1.f) return 2;
    if (x < -1.f) return 0;
    // NaN fails all three comparisons, so it also returns previous.
    if (x > -1.f && x < 1.f) return 1;
    return previous;
}

float RestoreLaneX(int index) {
    // A lane index out of range restores into the middle lane.
    return index == 0 || index == 2 ? kLaneX[static_cast<std::size_t>(index)] : kLaneX[1];
}

}  // namespace run::runner
