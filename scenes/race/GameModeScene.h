// GameModeScene — the game-mode page "selectYourGameMode".
//
// A lit backdrop with a title and two 3D buttons that the page's MultiSetup picks by ray:
// "singlePlayer" (on to character selection for a single-player run) and "back" (to the main menu
// through the loading scene). When no race manager is alive yet (the page opened directly), the
// page brings one on an object that survives scene loads, with the game-services hook and the
// native-bridge receiver.
#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

inline constexpr const char* kGameModeSceneName = "selectYourGameMode";

void RegisterGameModeScene(engine::SceneManager& scenes);
// Creates the long-lived race manager (with its sign-in and test helpers) unless one exists.
void EnsureRaceManager();
// Builds the page's objects into the current scene (what the registered builder runs).
void BuildGameModeScene();

}  // namespace scenes
