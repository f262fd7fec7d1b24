// GhostReplay — replays a ghost timeline on an opponent runner through the race manager.
//
// On the ghost's opponent runner, registered in the racer registry under `racerId`. From the
// release ("GO") it counts fixed physics steps and, in the frame in which the count reaches a
// move's step, hands that move's code to PelkMultiManager::controllOpponents, exactly as a racer's
// move would arrive from elsewhere.
//
// `ghostFile` (class-level, set by the `--ghost FILE` flag) names a ghost to race instead of the
// player's own best one in the data folder.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "race/GhostRun.h"

namespace race {

class GhostReplay : public engine::Behaviour {
  public:
    static inline std::string ghostFile;
    static void ResetClassState() { ghostFile.clear(); }
    LR_CLASS_STATE(GhostReplay);

    // The ghost the next race runs against: the given file, else the player's best; nothing when
    // there is none or it is unusable.
    static std::optional<GhostRun> ChosenGhost();

    GhostRun run;
    std::string racerId = "Ghost";

    std::size_t movesPlayed() const { return next_; }

    void FixedUpdate() override;
    void Update() override;

  private:
    std::uint64_t steps_ = 0;
    std::size_t next_ = 0;
};

}  // namespace race
