// GhostRecorder — records the player's race as a ghost timeline and keeps the best one on disk.
//
// On the race scene's manager-side object, with `runner` set to the player's runner. From the
// release ("GO") it counts fixed physics steps and notes every move the runner makes through its
// move slots (its swipes), with the step it was made in. When the race is Finished it completes
// the record (seed, character, distance, finish time) and, when it beats the ghost stored in the
// data folder (race/GhostRun.h: Beats), writes it there atomically. A failed write is logged and
// the stored ghost stays as it was.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "race/BasePlayerForMulti.h"
#include "race/GhostRun.h"

namespace race {

class GhostRecorder : public engine::Behaviour {
  public:
    engine::Ref<BasePlayerForMulti> runner;
    std::string racerId = "You";  // the player's id in the racer registry
    std::filesystem::path file;   // where the best ghost lives (the data folder's when empty)

    const GhostRun& record() const { return run_; }
    bool saved() const { return saved_; }

    void Start() override;
    void FixedUpdate() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void finish();
    GhostRun run_;
    std::uint64_t steps_ = 0;
    bool done_ = false;
    bool saved_ = false;
};

}  // namespace race
