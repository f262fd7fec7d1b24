// TrackCuller — takes the segments the runner has left far behind off the track.
//
// The track builder activates a segment when it places one and leaves it where it is until that
// segment's turn comes round again, so after a while every placed segment stays active behind the
// runner, with its coins spinning and its colliders in the physics world, long after anyone can
// see it. Every frame this behaviour deactivates the segments whose end lies more than `behind`
// units behind the player's runner; the builder's next placement of such a segment activates it
// again, and a restore reactivates its own segment as before. It never touches a segment ahead of
// the runner or one the runner can still be put back on (a restore point is at most one segment
// behind).
//
// Single-player only: in a race the other racers may run far behind the player.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace run::track {

class TrackCuller : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::GameObject>> segments;
    float segmentLength = 240.f;
    float behind = 100.f;

    void LateUpdate() override;
};

}  // namespace run::track
