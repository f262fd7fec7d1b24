// characterSelTween — the character selection page of the scene "characterSelection".
//
// Besides driving the page, it owns the two class-level choices that the run reads when it starts:
// `charSelected`, the template name of the chosen character ("Player" followed by its number from
// 1), and `gameToLoad`, the run scene the page will load ("Game_Single_New" for a single-player
// run, "Game" for a race). Both outlive the page. The run's track builder falls back to "Player1"
// when `charSelected` is empty.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"

class characterSelTween : public engine::Behaviour {
  public:
    static inline std::string charSelected;
    static inline std::string gameToLoad;
    static void ResetClassState() {
        charSelected.clear();
        gameToLoad.clear();
    }
    LR_CLASS_STATE(characterSelTween);
};
