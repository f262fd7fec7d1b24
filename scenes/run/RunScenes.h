// RunScenes — the two run scenes: "Game_Single_New" (the single-player run) and "Game" (the race).
//
//     RegisterRunScenes(engine.scenes());                   // build indices 4 and 5
//     RegisterCharacterTemplates(engine.resources());       // the runners they create
//
// Both hold the start area, two copies of the 19 segments (inactive until the track builder places
// them), the track builder `LoopTrackCs`, the follow camera `SmoothFollowCs` ("Main Camera"), the
// "Directional light", the markers "PlayerStartPos" and "PlayerPos2", the shield effect, and the
// HUD `Gui_PlayArea` with its read-outs, revive offer, countdown text and sounds. In the
// single-player scene the track builder creates the chosen character; the race scene is entered in
// race mode (the race manager clears the single-player flag before loading it, and so does the
// scene) and places the chosen character itself as the player's racer, with podium places for the
// finish and the finish line. Both hold the coin sound players and the power-ups the track builder
// places (`powerUps_NoMissions` of the scene's `missionsScript`); the single-player scene also
// holds the roaming obstacle.
#pragma once

namespace engine {
class SceneManager;
}

namespace scenes::run {

inline constexpr const char* kSingleRunScene = "Game_Single_New";
inline constexpr const char* kRaceScene = "Game";
// The race's finish line ("TheEnd") lies this far along the track from the start.
inline constexpr float kRaceFinishZ = 3000.f;

void RegisterRunScenes(engine::SceneManager& scenes);

// The scene builders themselves (tests build them directly).
void BuildSingleRunScene();
void BuildRaceScene();

}  // namespace scenes::run
