// Scenes — registers every scene and template of the game with an engine, and speaks for the run
// in exit reports.
#pragma once

#include <memory>

#include <nlohmann/json.hpp>

namespace engine {
class Engine;
}
namespace bots {
class AutoplayBot;
}

namespace scenes {

// Registers all scenes (by name and build index) and all object templates.
void RegisterAll(engine::Engine& engine);

// Adds what the current run has to tell to an exit report (distance, deaths ...); nothing when no
// run took place. `bot` is the autoplay bot when one played.
void FillReport(nlohmann::json& report, const bots::AutoplayBot* bot);
// Adds report["race"] when racers are registered: the race state and, per racer in ranking order,
// its place, id, character, distance, whether it finished (with its time) and its deaths.
void FillRaceReport(nlohmann::json& report);

}  // namespace scenes
