// FirstScene — the scene the executable opens (build index 0): the long-lived services.
//
// It holds, all kept across scene loads:
//   "AdManager"     the session controller, with its start-up loading overlay and the splash video
//   "PromoCanvas"   the canvas of the promotion popups (the welcome page first), its last three
//                   children the loading overlay of PopupManager: "blurBoard", "loadingscreen",
//                   "timerPop"
//   "PopupManager"  the loading overlay manager
//   "MultiScripts"  the race manager PelkMultiManager
// The controller hands the scene over to the menu at once (after the welcome page on a first
// start); nothing here waits.
#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

inline constexpr const char* kFirstSceneName = "Start";

void RegisterFirstScene(engine::SceneManager& scenes);
void BuildFirstScene();

}  // namespace scenes
