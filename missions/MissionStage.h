// MissionStage — the run and map pieces the missions code reaches without including them.
//
// The mission controller stores stars from the track builder's count, hands the builder the next
// word, reads the HUD's coin count and mission sound, and holds the player's runner while a popup
// covers the track. The level page places the map camera's top limit and asks whether a press
// turned into a vertical drag. All of these belong to run/, which sits above missions/: the run
// side registers them, once, while the program starts (run/LoopTrackCs.cpp, run/Gui_PlayArea.cpp,
// run/camera/RTCameraController.cpp). A piece nobody registered reads as missing: no track, no
// coins, no sound, nothing held, no drag.
//
//   TrackLive()              a track builder is live (a run scene)
//   StarsToGive()            the stars the run has earned for the current mission (2 or 3)
//   StartTrackMission(word)  the builder starts counting a new mission (word missions offer `word`)
//   RunCoins()               the run's coin count on the HUD
//   MissionSound()           the HUD's mission clip (may be empty)
//   HoldRunner() / ReleaseRunner()   the player's runner stops and gets its speed back
//   SetMapTopLimit(z)        the map camera's top limit (its marker goes to z + 5)
//   MapDragY()               the map camera's vertical drag of this frame (pixels)
#pragma once

#include <memory>
#include <string>

namespace engine {
class AudioClip;
}

namespace missions {

struct TrackPieces {
    bool (*live)() = nullptr;
    int (*starsToGive)() = nullptr;
    void (*startMission)(const std::string& word) = nullptr;
};
struct HudPieces {
    int (*runCoins)() = nullptr;
    std::shared_ptr<engine::AudioClip> (*missionSound)() = nullptr;
};
struct RunnerPieces {
    void (*hold)() = nullptr;
    void (*release)() = nullptr;
};
struct MapPieces {
    void (*setTopLimit)(float z) = nullptr;
    float (*dragY)() = nullptr;
};

bool TrackLive();
int StarsToGive();
void StartTrackMission(const std::string& word);
int RunCoins();
std::shared_ptr<engine::AudioClip> MissionSound();
void HoldRunner();
void ReleaseRunner();
void SetMapTopLimit(float z);
float MapDragY();

// Registration by the run side. Each returns true, so a registration can initialise a constant.
bool ProvideTrackPieces(const TrackPieces& pieces);
bool ProvideHudPieces(const HudPieces& pieces);
bool ProvideRunnerPieces(const RunnerPieces& pieces);
bool ProvideMapPieces(const MapPieces& pieces);

}  // namespace missions
