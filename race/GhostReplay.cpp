/*
 * Counts fixed steps while the race runs and feeds the ghost's due moves to the race manager.
 */
#include "race/GhostReplay.h"

#include <array>

#include "race/PelkMultiManager.h"

namespace race {

std::optional<GhostRun> GhostReplay::ChosenGhost() {
    return LoadGhost(ghostFile.empty() ? GhostPath() : std::filesystem::path(ghostFile));
}

void GhostReplay::FixedUpdate() {
    const PelkMultiManager* manager = PelkMultiManager::mee.get();
    if (manager && manager->raceReleased &&
        PelkMultiManager::MyGameState == PelkMultiManager::GameState::Playing)
        ++steps_;
}

void GhostReplay::Update() {
    PelkMultiManager* manager = PelkMultiManager::mee.get();
    if (!manager) return;
    // Several moves can fall due in one frame: with the count at 12 and moves at 10, 12 and 15,
    // the first two go out now.
    while (next_ < run.moves.size() && run.moves[next_].step <= steps_) {
        const std::array<std::uint8_t, 1> message{static_cast<std::uint8_t>(run.moves[next_].code)};
        manager->controllOpponents(racerId, message);
        ++next_;
    }
}

}  // namespace race
