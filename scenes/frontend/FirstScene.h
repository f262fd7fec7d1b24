// FirstScene — the scene the executable opens (build index 0): the long-lived services.
//
// It holds, all kept across scene loads:
//   "AdManager"     the session controller, with its start-up loading overlay and the splash video
//                   ("SplashVideo": a canvas over everything; the file is the setting
//                   "media.splashVideo", by default media/SplashVideo.mp4 beside the executable)
//   "PromoCanvas"   the canvas of the promotion popups (the welcome page first), its last three
//                   children the loading overlay of PopupManager: "blurBoard", "loadingscreen",
//                   "timerPop"
//   "PopupManager"  the loading overlay manager
//   "MultiScripts"  the race manager PelkMultiManager
// The controller hands the scene over to the menu at once (after the welcome page on a first
// start), so the menu loads behind the splash; nothing here waits for the video.
#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

inline constexpr const char* kFirstSceneName = "Start";
// Where the splash video is looked for when the setting "media.splashVideo" is absent (the
// executable sets the setting to the file beside itself).
inline constexpr const char* kSplashVideoFile = "media/SplashVideo.mp4";

void RegisterFirstScene(engine::SceneManager& scenes);
void BuildFirstScene();

}  // namespace scenes
