/*
 * Compares the far end of each active segment with one limit behind the runner and switches off
 * those that have fallen past it.
 */
#include "run/track/TrackCuller.h"

#include "run/runner/PlyerMStright.h"

namespace run::track {

void TrackCuller::LateUpdate() {
    const PlyerMStright* runner = PlyerMStright::playerStraight.get();
    if (!runner) return;
    const float limit = runner->transform().position().z - behind;
    for (const auto& segment : segments) {
        engine::GameObject* s = segment.get();
        if (!s || !s->activeSelf()) continue;
        // With the defaults and the runner at z 1000 the limit is 900, so a segment placed at 650
        // ends at 890 and goes.
        if (s->transform().position().z + segmentLength < limit) s->SetActive(false);
    }
}

}  // namespace run::track
