/*
 * Keeps the race's state, its registry of racers and their finishes, and starts the scene loads
 * around it. RegisterRacer fills the registry, releaseAllRacers starts the clock and the runners,
 * and ReportFinish turns a crossing into a score text for checkIsGameEnd. The first readable
 * finish ends the race for everyone registered; later ones are still recorded. Racers are held by
 * reference and may disappear, so each entry is tested before its runner is used.
 */
#include "race/PelkMultiManager.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"
#include "frontend/MenuPage.h"
#include "frontend/PageLinks.h"
#include "frontend/PopupManager.h"
#include "frontend/mute.h"
#include "race/PelkUtils.h"
#include "race/RaceScore.h"
#include "race/RaceStage.h"
#include "race/RaceTrack.h"

namespace {

void showLoadingOverlay() {
    if (PopupManager::mee) PopupManager::mee->showLoadingAnim();
}

std::string describe(const engine::Vector3& v) {
    return "(" + std::to_string(v.x) + ", " + std::to_string(v.y) + ", " + std::to_string(v.z) +
           ")";
}

void ToCharacterSelection() {
    if (PelkMultiManager::mee) PelkMultiManager::mee->gotoCharSel();
}
void ToGameMode() {
    if (PelkMultiManager::mee) PelkMultiManager::mee->gotoGameMode();
}
void SetPlaying() {
    PelkMultiManager::MyGameState = PelkMultiManager::GameState::Playing;
}
// The initializer runs during static initialization and hands these functions to the front end,
// which can then reach the race manager through them. Only the call matters, so the constant
// itself is not read.
[[maybe_unused]] const bool kPageCallsProvided =
    frontend::ProvideRaceCalls(&ToCharacterSelection, &ToGameMode, &SetPlaying);

}  // namespace

void PelkMultiManager::Start() {
    storedRequiredPlayersNo = requiredPlayerstoStart;
    engine::Screen::SetSleepTimeout(engine::Screen::NeverSleep);
    mee = this;
}

void PelkMultiManager::OnDestroy() {
    // Only the manager that `mee` points to clears it, so destroying an older one does not detach
    // a newer one.
    if (mee.get() == this) mee.reset();
}

void PelkMultiManager::gotoGameMode() {
    gameReady = false;
    fromInvitation = false;
    MyGameState = GameState::SettingUp;
    engine::SceneManager::LoadSceneAsync("selectYourGameMode");
    showLoadingOverlay();
}

void PelkMultiManager::gotoCharSel() {
    engine::SceneManager::LoadSceneAsync("characterSelection");
    showLoadingOverlay();
}

void PelkMultiManager::gotoInGame(bool /*AiBool*/) {
    isInRankingPage = false;
    MenuPage::isSinglePlayer = false;
    // Set before the asynchronous load is requested, so the state already reads Playing when the
    // race scene's objects start.
    MyGameState = GameState::Playing;
    engine::SceneManager::LoadSceneAsync("Game");
    showLoadingOverlay();
    if (PopupManager::mee) {
        PopupManager::mee->hideAllPopups();
        // The race scene's load stays covered by the board until the race page hides it.
        if (PopupManager::mee->blurBoard) PopupManager::mee->blurBoard->SetActive(true);
    }
}

// Called by a page as it starts, to end the loading animation that the scene moves put up.
void PelkMultiManager::allPagesStart() {
    if (PopupManager::mee) PopupManager::mee->endLoadingAnim();
}

// Empties the records of the last race. If mGotFinalScore were kept, the same ids would be refused
// as duplicates in the next race. The registry is emptied too, so racers must register again
// before the release; their character names stay until overwritten.
void PelkMultiManager::restartSameMatchClick2() {
    isInRankingPage = false;
    raceReleased = false;
    allRanks = {};
    mGotFinalScore = {};
    mRacerScore = {};
    allPlayersDict = {};
    endDistance = {};
}

void PelkMultiManager::controllOpponents(const std::string& sender,
                                         std::span<const std::uint8_t> message) {
    // The emptiness test must come first, because front() on an empty span is undefined. Only the
    // first byte is checked here, and an unknown move code is dropped before the registry is
    // searched.
    if (message.empty() || !BasePlayerForMulti::MoveCodeFromByte(message.front())) return;
    const auto it = allPlayersDict.find(sender);
    if (it == allPlayersDict.end() || !it->second) return;  // unregistered, or its runner is gone
    it->second->ApplyMoveMessage(message);
}

void PelkMultiManager::checkIsGameEnd(const std::string& senderParticipantId,
                                      const std::string& scorefinal) {
    // The first finish of a racer stands; a repeat is logged and changes neither its score nor the
    // race state.
    if (mGotFinalScore.contains(senderParticipantId)) {
        const auto score = mRacerScore.find(senderParticipantId);
        engine::Debug::LogWarning("Duplicate finish from ", senderParticipantId, ", score already ",
                                  score != mRacerScore.end() ? describe(score->second) : "none");
        return;
    }
    const auto score = PelkUtils::getVector3(scorefinal);
    if (!score) {
        // A score we cannot read is not a finish: record nothing and leave the race running.
        engine::Debug::LogWarning("Unreadable finish score from ", senderParticipantId, ": \"",
                                  scorefinal, "\"");
        return;
    }
    mRacerScore[senderParticipantId] = *score;
    mGotFinalScore.insert(senderParticipantId);
    UpdateMyRank();

    // The score is stored above this test, so a racer that finishes after the race has ended still
    // gets its record without ending the race twice.
    if (MyGameState != GameState::Playing) return;
    MyGameState = GameState::Finished;
    for (auto& [id, racer] : allPlayersDict) {
        if (!racer) continue;
        // The distance is taken before finishGameNew and before the podium moves the racer, while
        // its position still tells how far it ran.
        endDistance[id] = race::RacerDistance(*racer);
        racer->StopRun = true;
        racer->finishGameNew();
    }
    UpdateMyRank();
}

void PelkMultiManager::changePosBasedOnRank(int tempintt, const std::string& senderParticipantId) {
    engine::GameObject* place = race::PodiumPlace(tempintt);
    if (!place) return;
    const auto it = allPlayersDict.find(senderParticipantId);
    if (it == allPlayersDict.end() || !it->second) return;

    BasePlayerForMulti& racer = *it->second;
    const engine::Vector3 point = place->transform().position();
    // The root stands one unit above the place and the visible body on it: for a place at height 3
    // the root goes to 4 and the body to 3.
    racer.transform().setPosition(point + engine::Vector3{0, 1, 0});
    if (racer.myplayer) racer.myplayer->transform().setPosition(point);
    mute::mute1 = true;
}

float PelkMultiManager::GetRacerPosDistance(const std::string& participantId) const {
    const auto it = mRacerScore.find(participantId);
    // An id without a score gives 0, which the caller cannot tell from a recorded distance of 0.
    return it == mRacerScore.end() ? 0.f : it->second.z;
}

// Storing the name also starts loading the race scene, so each call requests a load.
bool PelkMultiManager::addCharNames(const std::string& tothePerson, const std::string& str) {
    allPlayersCharNamesDict[tothePerson] = str;
    gotoInGame(false);
    return true;
}

void PelkMultiManager::UpdateMyRank() {
    engine::Debug::Log("UpdateMyRank");
}

void PelkMultiManager::onConnectedToRoomEvent() {
    engine::Debug::Log("onConnectedToRoomEvent");
}

// Releases only the racers registered by now; one added later keeps its StopRun.
void PelkMultiManager::releaseAllRacers() {
    raceStartTime = engine::Time::time();
    raceReleased = true;
    for (auto& [id, racer] : allPlayersDict) {
        if (!racer) continue;
        racer->StopRun = false;
        racer->runAnimation();
    }
}

std::string PelkMultiManager::RacerIdOf(const BasePlayerForMulti& racer) const {
    for (const auto& [id, registered] : allPlayersDict)
        if (registered.get() == &racer) return id;
    // An empty id means not registered, so a racer must not be registered under an empty string.
    return {};
}

void PelkMultiManager::ReportFinish(const BasePlayerForMulti& racer) {
    const std::string id = RacerIdOf(racer);
    if (id.empty()) return;
    // Released at 10 s and finishing at 76.5 s with distance 301.2, a racer gets 66.5 seconds. The
    // text carries (66.5, 0, 301.2), which checkIsGameEnd parses back into a vector, and
    // GetRacerPosDistance later returns its z, 301.2. Before a release the time counts as 0.
    const float seconds = raceReleased ? engine::Time::time() - raceStartTime : 0.f;
    checkIsGameEnd(id, race::ScoreText(seconds, race::RacerDistance(racer)));
}

void PelkMultiManager::FinishRace() {
    if (BasePlayerForMulti* player = race::PlayerRunner()) ReportFinish(*player);
}

// Registering an id again replaces both its runner and its character name.
void PelkMultiManager::RegisterRacer(const std::string& id, BasePlayerForMulti& racer,
                                     const std::string& charName) {
    allPlayersDict[id] = &racer;
    allPlayersCharNamesDict[id] = charName;
}
