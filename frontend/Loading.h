// Loading — the behaviour of the scene "LoadingScene": loads the scene named in `levelName`.
//
// A page that sends the player through the loading scene writes the target into the class-level
// `levelName`, shows the loading overlay and loads "LoadingScene". On its first frame in which the
// target is available (in this build: the first frame, since all scenes are built in), the loading
// scene asks for the target once. An empty or unknown `levelName` never loads anything.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"

class Loading : public engine::Behaviour {
  public:
    // The scene to load next; keeps its last value until the next sender sets it.
    static inline std::string levelName;
    static void ResetClassState() { levelName.clear(); }
    LR_CLASS_STATE(Loading);

    void Update() override;

  private:
    bool requested_ = false;
};
