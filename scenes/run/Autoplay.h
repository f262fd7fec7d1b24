// Autoplay — a bot that plays the player's runner through the player's own input path, and the
// run's part of the exit report.
//
//     auto bot = scenes::run::InstallAutoplay(engine);      // feeds swipes from now on
//     ...
//     scenes::run::FillRunReport(report, bot.get());        // report["run"] = {...}
//
// Every frame, before the frame's input is read, the bot looks down its lane (and the lanes beside
// it) with ray casts from the runner's body, finds the nearest jump obstacle ("Obstacle") and
// roll-under bar ("SlideObstacle"), and answers with a swipe queued on the engine's input
// (InputState::QueueSwipe), exactly as a finger would: it changes lanes while there is time and a
// clear lane beside, otherwise it jumps or rolls just before the hazard. When the runner dies it
// takes the HUD's revive offer after a moment (the rewarded-video revive), so a long run goes on.
// It never touches the runner's state directly. Destroying the bot removes its input hook.
#pragma once

#include <memory>
#include <optional>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace engine {
class Engine;
class InputState;
}  // namespace engine

namespace scenes::run {

class AutoplayBot {
  public:
    struct Stats {
        int deaths = 0;
        int revives = 0;
        int jumps = 0;
        int rolls = 0;
        int laneChanges = 0;
    };

    // What lies ahead in a lane: the nearest hazard and how far its near face is.
    enum class HazardKind { Jump, Roll, Wall };
    struct Hazard {
        HazardKind kind;
        float distance;
    };
    // Casts along +z from `origin` up to `range`, looking through triggers that are not hazards.
    static std::optional<Hazard> Scan(engine::Vector3 origin, float range);

    explicit AutoplayBot(engine::Engine& engine);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // The input hook: one decision per frame.
    void Feed(engine::InputState& input);
    const Stats& stats() const { return stats_; }

    // Seconds before contact at which the bot jumps, rolls, or may still change lanes.
    float jumpLead = 0.30f;
    float rollLead = 0.38f;
    float dodgeLead = 0.45f;
    // Seconds the bot waits on the revive offer before taking it.
    float reviveDelay = 1.5f;

  private:
    void handleDeath(double now);
    bool tryDodge(engine::InputState& input, int lane, engine::Vector3 from, float speed);
    void swipe(engine::InputState& input, int direction);

    engine::Engine& engine_;
    Stats stats_;
    bool dead_ = false;
    double deadSince_ = 0;
    int preferSide_ = 1;
};

// Installs a bot on the engine's input hook.
std::unique_ptr<AutoplayBot> InstallAutoplay(engine::Engine& engine);

// Adds report["run"]: distance (the camera's count), segments placed, final speed, coins, and the
// bot's deaths and moves when a bot played. Adds nothing when no run took place.
void FillRunReport(nlohmann::json& report, const AutoplayBot* bot = nullptr);

}  // namespace scenes::run
