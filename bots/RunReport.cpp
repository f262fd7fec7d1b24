#include "bots/RunReport.h"

#include "bots/Autoplay.h"
#include "bots/PickupTally.h"
#include "missions/levelFail.h"
#include "run/Gui_PlayArea.h"
#include "run/LoopTrackCs.h"
#include "run/camera/SmoothFollowCs.h"
#include "run/runner/PlyerMStright.h"

namespace bots {

void FillRunReport(nlohmann::json& report, const AutoplayBot* bot) {
    const PlyerMStright* r = PlyerMStright::playerStraight.get();
    const LoopTrackCs* builder = LoopTrackCs::looptrackCs.get();
    if (!r && !builder && !bot) {
        AddPaidRuns(report);
        return;
    }
    nlohmann::json run;
    run["distance"] = SmoothFollowCs::distanceTraveled;
    // Two placements per completed cycle, one more while a cycle is half done.
    run["segmentsPlaced"] = 2 * LoopTrackCs::ComingTimes + (builder && builder->bool1 ? 1 : 0);
    run["finalSpeed"] = r ? r->PlayerVelocity : 0.f;
    if (const Gui_PlayArea* hud = Gui_PlayArea::gui.get()) run["coins"] = hud->Coins;
    if (bot) {
        const AutoplayBot::Stats& s = bot->stats();
        run["deaths"] = s.deaths;
        run["revives"] = s.revives;
        run["revivesByKind"] = {{"keys", s.keysRevives}, {"video", s.videoRevives}};
        run["replays"] = s.replays;
        run["hintsAnswered"] = s.hintsAnswered;
        run["jumps"] = s.jumps;
        run["rolls"] = s.rolls;
        run["laneChanges"] = s.laneChanges;
        run["pickupMoves"] = s.pickupMoves;
        nlohmann::json pickups = nlohmann::json::object();
        int powerUps = 0;
        if (const PickupTally* tally = bot->tally()) {
            for (const auto& [tag, n] : tally->counts()) pickups[tag] = n;
            for (const char* p : {"Booster", "Magnet", "CoinDoubler"}) powerUps += tally->count(p);
            run["keys"] = tally->count("Key");
        }
        // The session's keys: every run's pick-ups, and what the revives cost.
        run["keysCollected"] = s.keysBefore + bot->lastRunKeys();
        run["keysSpent"] = s.keysSpent;
        run["pickups"] = pickups;
        run["powerUps"] = powerUps;
    }
    report["run"] = run;
    AddPaidRuns(report);
}

void AddPaidRuns(nlohmann::json& report) {
    if (levelFail::paidRuns.empty()) return;
    nlohmann::json runs = nlohmann::json::array();
    long long total = 0;
    for (const missions::PaidRun& p : levelFail::paidRuns) {
        runs.push_back({{"distance", p.run.distance},
                        {"coins", p.run.coins},
                        {"payout", p.payout},
                        {"coinsStoredAfter", p.totalAfter},
                        {"bestDistanceAfter", p.bestAfter},
                        {"revives", {{"keys", p.run.keysRevives}, {"video", p.run.videoRevives}}}});
        total += p.payout;
    }
    report["runs"] = runs;
    report["payoutTotal"] = total;
}

}  // namespace bots
