// missionsScript — the mission controller of the missions mode.
//
// The class-level fields carry the mission state from page to page: the level selection page turns
// the mode on and picks the mission, the run's controller checks the collected items, and the main
// menu's play button and the game-mode page's single-player button turn the mode off. While a
// mission popup is on screen (`missionPopShowing`) the player's runner ignores swipes and the HUD
// hides its pause button.
//
// The mission table is three comma-separated texts set on the object (`powerList`, `powersCount`,
// `collectWords`; the rules in missions/MissionTable.h): mission n is entry n - 1 of each. The word
// of a word mission is entry n - 1 of the word list everywhere, and its count is the word's length.
// The table is built when the controller is created; a broken table leaves missions unplayable
// (the controller reports it and switches itself off).
//
// In a run the controller is the mission panel. Mission pickups: while `missionsEnabled`, the
// player's runner calls CountMissionItem() for every picked-up object whose tag equals the name of
// `powerUps`[k], k being the current mission's kind; a letter pickup (tag "alpha") calls
// playEffect() and LetterCollected(). Every change of `currentCount` runs updateMissions(), which
// finishes the mission at 0 (stars, unlock, next mission, popup). The last mission of the table
// repeats once finished: no run reads past the table.
//
// On the level selection page (`isLevelSelection`) it is the content of the mission popup:
// closeMissionPop() hides and shows it, assignCurrentCount() readies the pressed level.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"

namespace engine {
class Sprite;
class SpriteRenderer;
class TextMesh;
}  // namespace engine

class missionsScript : public engine::Behaviour {
  public:
    static inline bool missionsEnabled = false;
    static inline engine::Ref<missionsScript> mee;
    // Current mission, counted from 1.
    static inline int missionNumber = 1;
    // The run's coin count at the last mission completion.
    static inline int CoinsBefore = 0;
    // Number of levels on the level selection page: the real entries of the table.
    static inline int totalLEVELS = 0;
    // Highest unlocked mission.
    static inline int missionsUnlocked = 0;
    static inline bool missionPopShowing = false;
    // Missions finished in the run under way (the HUD zeroes it as a run starts; the result page
    // reads it to tell a completed mission from a plain fail).
    static inline int completedInRun = 0;
    // Item kind of every mission (entry n - 1 for mission n; surplus entries 0).
    static inline std::vector<int> powerUpIndexes;
    static void ResetClassState() {
        missionsEnabled = false;
        mee.reset();
        missionNumber = 1;
        CoinsBefore = 0;
        totalLEVELS = 0;
        missionsUnlocked = 0;
        missionPopShowing = false;
        completedInRun = 0;
        powerUpIndexes.clear();
    }
    LR_CLASS_STATE(missionsScript);

    // --- The mission table (scene-set texts and what they build) ---
    std::string powerList, powersCount, collectWords;
    std::vector<std::string> powerListArray, powerCountArray;
    int _index = 0, _index2 = 0;
    std::vector<int> achievmentsNumber;
    std::vector<std::string> collectWordsArray;
    std::vector<std::string> achievmentsNames;

    // Items still to collect in the current mission.
    int currentCount = 1;
    // One object per item kind, indexed by kind; a pickup counts when its tag is this object's
    // name.
    std::vector<engine::Ref<engine::GameObject>> powerUps;
    // The power-ups the track builder places in runs without missions (the single existing objects,
    // moved from anchor to anchor; nothing is created).
    std::vector<engine::Ref<engine::GameObject>> powerUps_NoMissions;

    // --- The panel / popup ---
    std::vector<std::shared_ptr<engine::Sprite>> alphabetsImgs, powerUpsImgs;
    std::vector<int> alphabetsIndexes;  // letters of the current word, "A" = 0
    engine::Ref<engine::SpriteRenderer> powerUpImg;
    engine::Ref<engine::GameObject> blankBg, blankImage;
    engine::Ref<engine::TextMesh> countText, powerTxt, missionNumberTxt;
    engine::Ref<engine::TextMesh> wordTxt, wordTxtBack;  // letters collected; the word to collect
    bool isLevelSelection = false;
    engine::Ref<engine::GameObject> letterCollectEffect, missionBg, nextMissionImg,
        nextMissionParticleEffect;

    // --- Operations ---
    void InitializeIT();
    void assignCurrentCount();
    int getCurrentMissionCount() const;
    void updateMissions();
    void nextMission();
    void starsUpdate();
    void playEffect();
    void closeMissionPop(bool _status);

    // The kind and the word of the current mission (the word is empty unless it is a word mission).
    int currentKind() const;
    std::string currentWord() const;
    // A mission item was picked up.
    void CountMissionItem();
    // A letter was picked up: it joins the collected letters; the last one finishes the word.
    void LetterCollected(char letter);
    // The letters of the current word collected so far.
    const std::string& collectedLetters() const { return collected_; }
    // The table built without error.
    bool tableReady() const { return tableReady_; }

    // Timed steps of the popups.
    void animatePowerUp();
    void nextMissionEffectStart();
    void nextMissionEffect();
    void nextMissionEffectNew();
    void removeNextMissEffect();
    void restoreGame();
    void missionPopShowingFALSE();

    void Awake() override;
    void OnDestroy() override;

    LR_METHODS(missionsScript, {"nextMissionEffectStart", &missionsScript::nextMissionEffectStart},
               {"animatePowerUp", &missionsScript::animatePowerUp},
               {"removeNextMissEffect", &missionsScript::removeNextMissEffect},
               {"restoreGame", &missionsScript::restoreGame},
               {"missionPopShowingFALSE", &missionsScript::missionPopShowingFALSE})

  private:
    void buildTable();
    int countOf(int mission) const;
    std::string wordOf(int mission) const;
    void showOverlay(float fadeIn, float holdFor, float fadeOut);
    engine::Coroutine deactiveObject(engine::Ref<engine::GameObject> obj, float delay);

    bool tableReady_ = false;
    std::string collected_;
};
