// Scenes — registers every scene and template of the game with an engine.
#pragma once

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}

namespace scenes {

// Registers all scenes (by name and build index) and all object templates.
void RegisterAll(engine::Engine& engine);

// Adds what the current run has to tell to an exit report (distance, deaths ...); nothing when no
// run took place.
void FillReport(nlohmann::json& report);

}  // namespace scenes
