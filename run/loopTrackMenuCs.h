// loopTrackMenuCs — the treadmill under a menu scene's runner: two track pieces that scroll toward
// the camera and leapfrog each other, so a runner standing still seems to run on forever.
//
// Every frame while `canloopTrack`: note the runner's z in `PlayerDistance`, hand the piece that
// has gone 160 behind over to 240 ahead (first piece `tnum0` sends `tnum1` ahead, then the other
// way round, so the pieces stay 400 apart), and move both pieces by `Speed` along their own forward
// axis. The step is per frame, not per second: at 30 frames a second a piece takes about 67 s to
// travel its 400 units.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class loopTrackMenuCs : public engine::Behaviour {
  public:
    static inline float PlayerDistance = 0;
    static void ResetClassState() { PlayerDistance = 0; }
    LR_CLASS_STATE(loopTrackMenuCs);

    engine::Ref<engine::GameObject> Player;
    std::vector<engine::Ref<engine::GameObject>> TrackGroup2;  // the two pieces
    int tnum0 = 0, tnum1 = 1;
    float Speed = -0.2f;
    bool canloopTrack = true;
    bool bool2 = false;
    bool bool3 = true;

    void Update() override;

  private:
    engine::GameObject* piece(int index) const;
};
