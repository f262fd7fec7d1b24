// StartScene — the first scene the executable opens (build index 0).
//
// It shows the title for a moment and then opens the next page: the main menu when the game has
// one, otherwise the single-player run.
#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

void RegisterStartScene(engine::SceneManager& scenes);

}  // namespace scenes
