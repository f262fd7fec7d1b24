// SaveReplayButton — the result page's "Save Replay" button.
//
// A press keeps a replay of the session that ended in this page (missions/ReplaySaving.h, with
// the run's distance from levelFail::endedRun) and toasts the outcome: "Replay saved: <file>" or
// "Replay not saved: <why>". The replay is written once per page: pressing again shows where it
// went, and a failed save may be tried again.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace missions {

class SaveReplayButton : public engine::Behaviour {
  public:
    void OnMouseDown() override;
    // The last toast the button showed, empty before the first press.
    const std::string& lastMessage() const { return message_; }

  private:
    bool saved_ = false;
    std::string message_;
};

}  // namespace missions
