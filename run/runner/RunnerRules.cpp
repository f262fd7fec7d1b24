#include "run/runner/RunnerRules.h"

#include <cmath>

namespace runner {

std::optional<Swipe> ClassifySwipe(engine::Vector2 drag, float minimumDrag) {
    const float ax = std::fabs(drag.x);
    const float ay = std::fabs(drag.y);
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
    if (x > -1.f && x < 1.f) return 1;
    return previous;
}

float RestoreLaneX(int index) {
    switch (index) {
        case 0:
            return -11.f;
        case 2:
            return 11.f;
        default:
            return 0.f;
    }
}

}  // namespace runner
