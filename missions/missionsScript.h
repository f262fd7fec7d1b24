// missionsScript — the mission controller of the missions mode.
//
// The class-level fields carry the mission state from page to page: the level selection page turns
// the mode on and picks the mission, the run's controller checks the collected items, and the main
// menu's play button and the game-mode page's single-player button turn the mode off. While a
// mission popup is on screen (`missionPopShowing`) the player's runner ignores swipes and the HUD
// hides its pause button.
//
// Mission pickups: while `missionsEnabled`, the player's runner lowers `currentCount` of `mee` for
// every picked-up object whose tag equals the name of `powerUps`[k], k being entry
// `missionNumber` - 1 of `powerUpIndexes`. A letter pickup (tag "alpha") calls playEffect().
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

class missionsScript : public engine::Behaviour {
  public:
    static inline bool missionsEnabled = false;
    static inline engine::Ref<missionsScript> mee;
    // Current mission, counted from 1.
    static inline int missionNumber = 1;
    // The run's coin count at the last mission completion.
    static inline int CoinsBefore = 0;
    // Number of levels on the level selection page.
    static inline int totalLEVELS = 0;
    // Highest unlocked mission.
    static inline int missionsUnlocked = 0;
    static inline bool missionPopShowing = false;
    // Item kind of every mission (entry n - 1 for mission n).
    static inline std::vector<int> powerUpIndexes;
    static void ResetClassState() {
        missionsEnabled = false;
        mee.reset();
        missionNumber = 1;
        CoinsBefore = 0;
        totalLEVELS = 0;
        missionsUnlocked = 0;
        missionPopShowing = false;
        powerUpIndexes.clear();
    }
    LR_CLASS_STATE(missionsScript);

    // Items still to collect in the current mission.
    int currentCount = 1;
    // One object per item kind, indexed by kind; a pickup counts when its tag is this object's
    // name.
    std::vector<engine::Ref<engine::GameObject>> powerUps;
    // Shown for a while after a letter pickup.
    engine::Ref<engine::GameObject> letterCollectEffect;

    // The power-ups the track builder places in runs without missions (the single existing objects,
    // moved from anchor to anchor; nothing is created).
    std::vector<engine::Ref<engine::GameObject>> powerUps_NoMissions;

    // Letter pickup effect: `letterCollectEffect` shows for 3 s.
    void playEffect();

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Coroutine deactiveObject(engine::Ref<engine::GameObject> obj, float delay);
};
