// ReplaySaving — the result page's way to keep a replay of the session it ends.
//
// Every session of the game is recorded in memory by the executable (app/), which sits above
// every game folder; while it records, it registers the call that writes the recording out, and
// the result page's button asks for it:
//
//     const missions::ReplaySaved saved =
//     missions::ReplaySaving::Save(levelFail::endedRun.distance); if (saved.ok) toast("Replay
//     saved: " + saved.where); else toast(saved.error);
//
// `distance` is the run's, so the keeper of the replays can hold on to the best one. With no
// recorder registered (a replay being played, a test scene) Save says so instead of saving.
#pragma once

#include <functional>
#include <string>

#include "engine/core/ClassState.h"

namespace missions {

struct ReplaySaved {
    bool ok = false;
    std::string where;  // a short name of the saved file, for the player
    std::string error;  // why nothing was saved, for the player
};

class ReplaySaving {
  public:
    using Saver = std::function<ReplaySaved(int distance)>;

    // The recorder's call; an empty one takes it away again.
    static void Provide(Saver saver) { saver_ = std::move(saver); }
    static bool available() { return static_cast<bool>(saver_); }
    static ReplaySaved Save(int distance);

    static void ResetClassState() { saver_ = nullptr; }
    LR_CLASS_STATE(ReplaySaving);

  private:
    static inline Saver saver_;
};

}  // namespace missions
