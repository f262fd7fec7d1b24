// MenuScene — the main menu "Menu" (build index 1).
//
// The menu's character runs toward the camera on the treadmill (loopTrackMenuCs) under the title;
// in front of it stand the 3D buttons the page's ray picks, in focus order: "PlayButton",
// "Missions" (when the level selection page exists), "ach", "ledd", "Settings", "privacy". The
// settings panel ("SettingsPop" over the dark "settingsPatch") holds the mute toggle "mute", the
// more-games button "MG", the close button "sttingClose" and the player's music, effects and
// fullscreen row.
#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

void RegisterMenuScene(engine::SceneManager& scenes);
void BuildMenuScene();

}  // namespace scenes
