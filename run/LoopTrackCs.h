// LoopTrackCs — the track builder of a run scene.
//
// The track is an endless chain of segments laid end to end ahead of the runner. Nothing is created
// while running: the scene holds two complete copies of the 19 segments (`track1`, `track2`), and
// each changeover trigger ("nextChanger") the player's runner crosses calls TrackChanger(), which
// moves one existing segment to the end of the chain. Two calls make one placement cycle: the first
// places copy 1 of the chosen segment (and speeds the runner up), the second places copy 2 of the
// same index (and may put a power-up on it). Which segment comes next follows the run's theme list
// (see run/TrackThemes.h); special segments (flight, water slide) hold the chain while
// `isSpecialTheme` is set.
//
// At start the builder also creates the chosen character from its template (single-player), finds
// the scene markers ("PlayerPos2", "PlayerStartPos", "AJ", "Directional light"), parks the shield
// visual on the runner, reports the in-game page and wipes the loading overlay away.
//
// Scene setup: every segment object has its end anchor as first child and contains a trigger named
// "nextChanger"; `NextTrackPos` starts at the end of the start area `allStartThemes`.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
class Image;
class Light;
class MeshRenderer;
}  // namespace engine

class LoopTrackCs : public engine::Behaviour {
  public:
    // One copy of the segment set.
    struct Tracks {
        std::vector<engine::Ref<engine::GameObject>> themes;         // by segment index 0..18
        std::vector<engine::Ref<engine::GameObject>> boosterPlaces;  // power-up anchor per index
    };
    struct AllTracksList {
        std::vector<int> TrackData;  // theme numbers 1..9
    };

    // --- Class-level state ---
    static inline engine::Ref<LoopTrackCs> looptrackCs;
    static inline engine::Ref<engine::GameObject> playerObj;  // the runner's object
    static inline engine::Ref<engine::GameObject> Aj;         // the object "AJ"
    static inline int randomTheme = 0;                        // index of the segment being placed
    static inline int ComingTimes = 0;  // completed placement cycles of this run
    // The hero the opponent runners keep near: the player's runner, set by the race scene.
    static inline engine::Ref<engine::GameObject> MyHeroTransform;
    static void ResetClassState() {
        MyHeroTransform.reset();
        looptrackCs.reset();
        playerObj.reset();
        Aj.reset();
        randomTheme = 0;
        ComingTimes = 0;
    }
    LR_CLASS_STATE(LoopTrackCs);

    // --- Scene-set fields ---
    Tracks track1, track2;
    engine::Ref<engine::GameObject> NextTrackPos;    // attach point of the next segment
    engine::Ref<engine::GameObject> allStartThemes;  // the start area
    std::vector<engine::Ref<engine::GameObject>> RestrictTracks;
    std::vector<engine::Ref<engine::MeshRenderer>> SafeThemeRoads;
    std::vector<engine::Ref<engine::GameObject>> SafeThemeCoins;
    std::vector<engine::Ref<engine::AudioSource>> CoinSoundPlayer;
    engine::Ref<engine::GameObject> ShieldEffect;
    engine::Ref<engine::Image> loadImage;

    // --- Run state ---
    engine::Ref<engine::GameObject> lastTheme;
    std::array<AllTracksList, 7> AllTracksDataList;
    int AllTracksRandomNum = 0;
    int numm = 0;
    int totalTracks = 17;
    int Testpath = -1;  // when 0 or more every placement uses this segment index
    bool isSpecialTheme = false;
    bool bool1 = false, bool2 = false;
    int characterSpeed = 45;
    float playerGoingSpeed = 0;
    int powerupDelayCount = 2;
    int timesMissionObjsShowing = 0;
    int collectObjsCountForStars = 0;
    int starsToGive = 0;
    engine::Ref<engine::GameObject> Player;       // the runner object
    engine::Ref<engine::GameObject> PlayerChild;  // its first child (the body)
    std::string ChartoLoad;
    engine::Ref<engine::Light> directionLight;
    engine::Ref<engine::GameObject> playerPos2, playerStartPos;

    // One half of a placement cycle; called for every changeover trigger the runner crosses.
    void TrackChanger();
    // Replaces the segment placed last by the flight segment (booster start).
    void DeactivePrevTheme();
    void ManagePowerUps();
    void starsCalculations();
    void restOfThemes(Tracks& segments);

    // --- Missions (run/LoopTrackMissions.cpp) ---
    // Letter pickups "A" ... "Z" (tag "alpha"), by letter; a word mission offers them one at a
    // time.
    std::vector<engine::Ref<engine::GameObject>> alphabets;
    std::string word;    // the current word mission's word ("" otherwise)
    int totlaitems = 0;  // its length
    bool test1 = false;  // the current letter is on the track
    // Offers the next letter of `word` on the segment placed last.
    void NewCheck();
    // A new mission starts: fresh star counts, and `word` for a word mission.
    void StartMission(const std::string& missionWord);
    // The runner picked up an item of the current mission / a letter.
    void MissionItemPicked();
    void LetterPicked(engine::GameObject& letter);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void createPlayer();
    void findRunnerParts();
    void speedUpRunner();
    void chooseSegment();
    bool offersMissionItem(int segmentIndex);
    void offerLetter(engine::GameObject* anchor);
    engine::GameObject* lastAnchor() const;
};
