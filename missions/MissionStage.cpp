/*
 * Forwards calls through function pointers kept in one shared Stage record. The Provide functions
 * store a group of pointers, and the other functions test their pointer before calling it, falling
 * back to false, 0, null or no action. A group is replaced as a whole, so a pointer left null in
 * the new group also drops the one set before.
 */
#include "missions/MissionStage.h"

namespace missions {

namespace {

struct Stage {
    TrackPieces track;
    HudPieces hud;
    RunnerPieces runner;
    MapPieces map;
};

// Filled during static initialisation, before any scene exists; never changed afterwards.
Stage& stage() {
    // A function-local static is built on first use, so a Provide call made from another file's
    // static initialiser finds it ready, whatever order the files initialise in.
    static Stage s;
    return s;
}

}  // namespace

bool TrackLive() {
    return stage().track.live && stage().track.live();
}
int StarsToGive() {
    return stage().track.starsToGive ? stage().track.starsToGive() : 0;
}
void StartTrackMission(const std::string& word) {
    if (stage().track.startMission) stage().track.startMission(word);
}
int RunCoins() {
    return stage().hud.runCoins ? stage().hud.runCoins() : 0;
}
std::shared_ptr<engine::AudioClip> MissionSound() {
    return stage().hud.missionSound ? stage().hud.missionSound() : nullptr;
}
void HoldRunner() {
    if (stage().runner.hold) stage().runner.hold();
}
void ReleaseRunner() {
    if (stage().runner.release) stage().runner.release();
}
void SetMapTopLimit(float z) {
    if (stage().map.setTopLimit) stage().map.setTopLimit(z);
}
float MapDragY() {
    return stage().map.dragY ? stage().map.dragY() : 0.f;
}

bool ProvideTrackPieces(const TrackPieces& pieces) {
    stage().track = pieces;
    return true;
}
bool ProvideHudPieces(const HudPieces& pieces) {
    stage().hud = pieces;
    return true;
}
bool ProvideRunnerPieces(const RunnerPieces& pieces) {
    stage().runner = pieces;
    return true;
}
bool ProvideMapPieces(const MapPieces& pieces) {
    stage().map = pieces;
    return true;
}

}  // namespace missions
