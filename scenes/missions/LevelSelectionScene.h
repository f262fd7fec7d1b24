// LevelSelectionScene — the "LevelSelection" page: a path of level tiles scrolled by the map
// camera, the mission popup with its stars and play and close buttons, and the page's buttons.
#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {
void RegisterLevelSelectionScene(engine::SceneManager& scenes);
}
