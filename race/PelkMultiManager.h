// PelkMultiManager — the race manager: the race state machine, the racer registry, the finish
// bookkeeping and the scene moves between the game-mode page, character selection and the race.
//
// One long-lived manager exists (its object survives scene loads); everyone reaches it through the
// class-level `mee` and tests it before use. The class-level `MyGameState` is read by the runners
// and the camera:
//     SettingUp -> Playing      gotoInGame, the character selection page, each runner as it starts
//     Playing   -> Finished     checkIsGameEnd, on the first accepted finish notification
//     any       -> SettingUp    gotoGameMode
// The network transport of a race is not part of this game: the receiving operations exist and work
// on the registry, but nothing feeds them, and the sending operations do nothing. So in normal play
// the registry `allPlayersDict` stays empty and everything that walks it does nothing.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/Math.h"
#include "race/BasePlayerForMulti.h"

class PelkMultiManager : public engine::Behaviour {
  public:
    enum class GameState : int {
        SettingUp = 0,
        Playing = 1,
        Finished = 2,
        SetupFailed = 3,
        Aborted = 4,
        InRankingPage = 5,
    };

    // --- Class-level state (lives for the whole program run) ---
    static inline GameState MyGameState = GameState::SettingUp;
    static inline bool isSinglePlayer = false;  // not read; the menu page owns the mode flag
    static inline int requiredPlayerstoStart = 4;
    static inline std::string currentThemename = "1";
    static inline engine::Ref<PelkMultiManager> mee;
    static inline bool fromInvitation = false;
    static inline std::string myGPlayID;
    static inline bool isInRankingPage = false;
    static inline std::string bikeToLoad;  // not read
    static void ResetClassState() {
        MyGameState = GameState::SettingUp;
        isSinglePlayer = false;
        requiredPlayerstoStart = 4;
        currentThemename = std::string("1");  // a new string: GCC 12 falsely warns on "1" here
        mee.reset();
        fromInvitation = false;
        myGPlayID.clear();
        isInRankingPage = false;
        bikeToLoad.clear();
    }
    LR_CLASS_STATE(PelkMultiManager);

    // --- Instance state, in declared order ---
    std::map<std::string, engine::Vector3> mRacerScore;  // final score per racer; z = distance
    std::set<std::string> mGotFinalScore;                // racers whose finish was received
    std::map<std::string, bool> readyStatusDict;         // kept empty
    std::map<std::string, engine::Ref<BasePlayerForMulti>> allPlayersDict;  // the racer registry
    std::map<std::string, std::string> allPlayersCharNamesDict;
    std::map<std::string, int> allRanks;  // kept empty
    int mFinishRank = 0;
    int storedRequiredPlayersNo = 0;
    std::string msgStr;
    std::vector<std::string> tempsstrr;
    int tempcounter = 0;
    std::vector<std::uint8_t> bytee{'P', 'e', 'l', 'k', 'g', 'a', 'm', 'e'};  // race message tag
    int levelNoMulti = 0;
    bool gameReady = false;
    std::array<std::uint8_t, 1> rejoinpacket{};

    // --- Scene moves ---
    void gotoGameMode();
    void gotoCharSel();
    void gotoInGame(bool AiBool);
    void allPagesStart();
    void restartSameMatchClick2();

    // --- Racers ---
    void controllOpponents(const std::string& sender, std::span<const std::uint8_t> message);
    void checkIsGameEnd(const std::string& senderParticipantId, const std::string& scorefinal);
    void changePosBasedOnRank(int tempintt, const std::string& senderParticipantId);
    float GetRacerPosDistance(const std::string& participantId) const;
    bool addCharNames(const std::string& tothePerson, const std::string& str);
    bool checkIsAllReady() const { return true; }
    bool checkIsAllCharNamesAreReady() const { return true; }
    void UpdateMyRank();

    // --- Transport hooks: no network transport exists, so these do nothing or only log ---
    void onConnectedToRoomEvent();
    // The player's runner reached the finish: its finish goes into the bookkeeping like any other
    // racer's (the network would have sent it to the others).
    void FinishRace();
    void tellToAll(const std::string& message) {}
    void onRealTimeMessageReceivedEvent(const std::string& senderParticipantId,
                                        std::span<const std::uint8_t> message) {}
    void onPeerConnectedEvent(const std::string& participantId) {}
    void showAddInMulti() {}
    void restartSameMatchClick() {}

    // Releases every registered racer when the 3-2-1 start countdown has shown its last step, and
    // starts the race clock.
    void releaseAllRacers();

    // --- The local race (no network: every racer runs on this machine) ---
    // The registry id of a racer, or "" when it is not registered.
    std::string RacerIdOf(const BasePlayerForMulti& racer) const;
    // A racer crossed the finish: checkIsGameEnd with its id and its score text "(t, 0, d)" (t the
    // seconds since the release, d its race distance). Unregistered racers report nothing.
    void ReportFinish(const BasePlayerForMulti& racer);
    // Registers a racer under `id` with the character it runs as.
    void RegisterRacer(const std::string& id, BasePlayerForMulti& racer,
                       const std::string& charName);
    // Each racer's race distance when the race ended (before the podium moves anyone).
    std::map<std::string, float> endDistance;
    float raceStartTime = 0;  // game time of the release
    bool raceReleased = false;

    void Start() override;
    void OnDestroy() override;
};
