// LoadingScene — the scene "LoadingScene": a plain backdrop while `Loading` opens the page named in
// `Loading::levelName`.
#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

void RegisterLoadingScene(engine::SceneManager& scenes);

}  // namespace scenes
