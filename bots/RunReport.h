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
// collected by kind ("pickups": {"Coin": n, "Booster": n, ...}) and the power-ups in all, with the
// session's "keysCollected" (every run's) and "keysSpent" (on revives). Adds nothing when no run
// took place and no bot played.
void FillRunReport(nlohmann::json& report, const AutoplayBot* bot = nullptr);

// Adds report["runs"]: every run the result page paid out, in order (distance, coins, payout,
// the stored coin total and best distance after it, revives by kind), and report["payoutTotal"].
// FillRunReport adds them too. Adds nothing before the first payout.
void AddPaidRuns(nlohmann::json& report);

}  // namespace bots
