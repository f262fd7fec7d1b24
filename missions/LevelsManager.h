// LevelsManager — the level manager of the level selection page ("LevelSelection").
//
// When created it switches the missions mode on (before the popup's controller is created, so that
// controller stays on), resets the character to "Player1" and single-player, hides the popup and,
// a second later, lays one tile per level of the mission table: 2 apart along z from z = 2, each
// at a random x of `posArray`, with its lock and best stars read from the stored progress
// ("missionsUnlocked", "ratings"). The map camera's top limit follows the number of tiles and the
// camera moves to the highest unlocked level. While the popup is open at full scale the map
// camera does not scroll.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Singleton.h"

class LevelScript;

class LevelsManager : public engine::Behaviour {
  public:
    static inline engine::Ref<LevelsManager> mee;
    static void ResetClassState() { mee.reset(); }
    LR_CLASS_STATE(LevelsManager);

    engine::Ref<engine::GameObject> missionPopup;  // carries the page's mission controller
    int totalLevels = 0;
    std::array<engine::Ref<engine::GameObject>, 3> PopupStarObjs;
    engine::Ref<engine::GameObject> fbButton;  // not used
    std::vector<int> DisplayedLevels;
    engine::Ref<engine::GameObject> mainCAM;  // the page camera moved to the current level
    float deff = 1.7f;                        // not used
    int totalUnlocks = 0;
    std::vector<int> stars;  // per level, index = level - 1
    std::vector<engine::Ref<LevelScript>> levelsArray;
    std::vector<int> levelsLocks;  // 1 locked, 0 open
    engine::Ref<engine::GameObject> levelTile;
    engine::Ref<engine::GameObject> container;
    std::array<float, 3> posArray{0.f, 0.6f, -0.6f};

    void CREATELEVELS();
    void createLevels(int count);
    void moveToCurrentLevel();
    void SetAppFriendLevels() {}
    void checkLocks() {}
    void checkStars() {}

    // Whether the mission popup is on screen at full scale (fully opened).
    bool missionPopupFullyShown() const {
        if (!missionPopup || !missionPopup->activeInHierarchy()) return false;
        const engine::Vector3 s = missionPopup->transform().localScale();
        return s.x >= 1.f && s.y >= 1.f;
    }
    // Whether the popup is closed (scale zero).
    bool missionPopupClosed() const;

    void Awake() override;
    void OnDestroy() override { engine::ReleaseSingleton(mee, this); }

    LR_METHODS(LevelsManager, {"CREATELEVELS", &LevelsManager::CREATELEVELS})

  private:
    void readProgress();
};
