#include "run/track/LaneFollower.h"

#include <cmath>

namespace run::track {

void LaneFollower::LateUpdate() {
    if (!body) return;
    const float x = body->transform().localPosition().x;
    for (const auto& part : parts) {
        if (!part) continue;
        engine::Transform& t = part->transform();
        engine::Vector3 p = t.localPosition();
        // Writing only on a change keeps a runner that holds its lane out of the physics sync.
        if (std::abs(p.x - x) < 1e-4f) continue;
        p.x = x;
        t.setLocalPosition(p);
    }
}

}  // namespace run::track
