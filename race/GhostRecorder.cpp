/*
 * Collects the runner's moves through its observer, stamps them with a count of fixed steps, and
 * on the finish completes the record and saves it if it wins. Counting and collecting share the
 * same test for a running race, so the stamps start from the release.
 */
#include "race/GhostRecorder.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "race/PelkMultiManager.h"
#include "race/RaceScore.h"

namespace race {

namespace {

bool RaceRunning() {
    const PelkMultiManager* manager = PelkMultiManager::mee.get();
    return manager && manager->raceReleased &&
           PelkMultiManager::MyGameState == PelkMultiManager::GameState::Playing;
}

}  // namespace

void GhostRecorder::Start() {
    if (file.empty()) file = GhostPath();
    run_.seed = engine::Engine::current().config().seed;
    if (!runner) return;
    // The callback holds a Ref and tests it on each call, so it does not depend on this object
    // still being alive.
    engine::Ref<GhostRecorder> self = this;
    runner->moveObserver = [self](BasePlayerForMulti::MoveCode code) {
        // A jump made after 120 counted steps is stored as step 120 with code '3'.
        if (GhostRecorder* r = self.get(); r && RaceRunning())
            r->run_.moves.push_back({r->steps_, static_cast<char>(code)});
    };
}

void GhostRecorder::OnDestroy() {
    if (runner) runner->moveObserver = nullptr;
}

void GhostRecorder::FixedUpdate() {
    if (RaceRunning()) ++steps_;
}

void GhostRecorder::Update() {
    if (done_ || PelkMultiManager::MyGameState != PelkMultiManager::GameState::Finished) return;
    // Set before the work, so the record is completed and offered for saving at most once, even if
    // finish() returns early.
    done_ = true;
    finish();
}

void GhostRecorder::finish() {
    PelkMultiManager* manager = PelkMultiManager::mee.get();
    if (!manager || !runner) return;
    const auto chars = manager->allPlayersCharNamesDict.find(racerId);
    if (chars != manager->allPlayersCharNamesDict.end()) run_.character = chars->second;
    // The sources are tried in order: score entry, recorded end distance, then the runner's
    // present distance. Only the score entry sets a finish time; the other two leave it at its
    // default.
    if (const auto score = manager->mRacerScore.find(racerId);
        score != manager->mRacerScore.end()) {
        run_.finishTime = score->second.x;
        run_.distance = score->second.z;
    } else if (const auto end = manager->endDistance.find(racerId);
               end != manager->endDistance.end()) {
        run_.distance = end->second;
    } else {
        run_.distance = RacerDistance(*runner);
    }
    // With no stored ghost LoadGhost returns nothing and Beats accepts any run, so the first race
    // is kept.
    if (!Beats(run_, LoadGhost(file))) return;
    std::string error;
    saved_ = SaveGhost(file, run_, error);
    if (!saved_) engine::Debug::LogWarning("The race's ghost was not kept: ", error);
}

}  // namespace race
