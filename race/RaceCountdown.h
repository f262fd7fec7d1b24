// RaceCountdown — the race start: "3", "2", "1", "GO", then every registered racer runs.
//
// On an object of the race scene, with `label` a UI text object. When it starts it finds the
// race manager (or creates one, for a race scene started directly), waits `leadIn` seconds for
// the scene to settle, then shows "3", "2", "1" and "GO" a step apart and, at "GO", calls the
// manager's releaseAllRacers(): only this release starts the racers of a race (the run camera
// releases the player only in single-player). The label hides a step after "GO".
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace race {

class RaceCountdown : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> label;  // carries an engine::Text
    float leadIn = 0.5f;                    // s before "3"
    float step = 1.f;                       // s per step

    bool released() const { return released_; }

    void Start() override;

  private:
    engine::Coroutine countDown();
    void show(const char* text);
    bool released_ = false;
};

}  // namespace race
