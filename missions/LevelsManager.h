// LevelsManager — the level manager of the level selection page ("LevelSelection").
//
// The page's other behaviours reach it through the class-level `mee`. Its `missionPopup` is the
// mission popup of the page; while that popup is shown at full scale the map camera does not
// scroll.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"

class LevelsManager : public engine::Behaviour {
  public:
    static inline engine::Ref<LevelsManager> mee;
    static void ResetClassState() { mee.reset(); }
    LR_CLASS_STATE(LevelsManager);

    engine::Ref<engine::GameObject> missionPopup;  // carries the page's mission controller
    engine::Ref<engine::GameObject> mainCAM;       // the page camera moved to the current level
    int totalLevels = 0;
    int totalUnlocks = 0;

    // Whether the mission popup is on screen at full scale (fully opened).
    bool missionPopupFullyShown() const {
        if (!missionPopup || !missionPopup->activeInHierarchy()) return false;
        const engine::Vector3 s = missionPopup->transform().localScale();
        return s.x >= 1.f && s.y >= 1.f;
    }

    void Awake() override { engine::ClaimSingleton(mee, this); }
    void OnDestroy() override { engine::ReleaseSingleton(mee, this); }
};
