#include "frontend/Loading.h"

#include "engine/core/Engine.h"

void Loading::Update() {
    if (requested_ || levelName.empty()) return;
    // Ask only for a scene the build has: an unknown name would log an error on every frame.
    if (!engine::Engine::current().scenes().Has(levelName)) return;
    requested_ = true;
    engine::SceneManager::LoadScene(levelName);
}
