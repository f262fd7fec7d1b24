// RunReport — the run's part of the exit report, and what the bot that played it has to tell.
//
//     bots::FillRunReport(report, bot.get());        // report["run"] = {...}
//
// It reads the run as it stands (the runner, the track builder, the camera's distance, the HUD's
// coins) and the bot's own counts; it changes nothing.
#pragma once

#include <nlohmann/json.hpp>

namespace bots {

class AutoplayBot;

// Adds report["run"]: distance (the camera's count), segments placed, final speed, the run's coins
// (as the HUD counts them), and, when a bot played, its deaths and moves, the keys and the pickups
// collected by kind ("pickups": {"Coin": n, "Booster": n, ...}) and the power-ups in all. Adds
// nothing when no run took place.
void FillRunReport(nlohmann::json& report, const AutoplayBot* bot = nullptr);

}  // namespace bots
