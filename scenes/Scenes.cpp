#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/SceneIndex.h"
#include "scenes/boot/StartScene.h"
#include "scenes/race/GameModeScene.h"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
    auto& sm = engine.scenes();
    RegisterStartScene(sm);
    RegisterGameModeScene(sm);
}

void FillReport(nlohmann::json& report) {}

}  // namespace scenes
