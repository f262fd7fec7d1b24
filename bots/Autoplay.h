// Autoplay — a bot that plays the player's runner through the player's own input path.
//
//     auto bot = bots::InstallAutoplay(engine);      // feeds swipes from now on
//     ...
//     bots::FillRunReport(report, bot.get());        // its counts in the report (RunReport)
//
// Every frame, before the frame's input is read, the bot looks down its lane (and the lanes beside
// it) with ray casts from the runner's body and answers with a swipe queued on the engine's input
// (InputState::QueueSwipe), exactly as a finger would:
//   - hazards: the nearest jump obstacle, pit, roll-under bar, crate, deep water or other solid in
//     the lane; it changes lanes while there is time and a clear lane beside (a lane is clear when
//     nothing lies ahead in it for a while and nothing stands beside the runner on the way over),
//     otherwise it jumps or rolls just before the hazard. A kicker ramp or a spring in the lane is
//     simply ridden.
//   - pickups: when nothing needs answering, it steers toward the neighbouring lane with the best
//     pickup ahead (power-ups first, then mystery boxes, keys, items, coins), if that lane is
//     clear; during a booster it follows the flight's coins.
// When the runner dies it takes the HUD's revive offer after a moment: for keys while the stored
// keys pay the price, else by a rewarded video while the scene allows one, else it lets the
// countdown run out. After `runSeconds` of a run it stops dodging, so the run ends before long. On
// the result page it presses "replay" after a short look, so one long invocation plays run after
// run. It answers each tutorial hint with the hint's swipe. It never
// touches the runner's state directly; it adds one observer to the runner's body (PickupTally) to
// count what is collected. Destroying the bot removes its input hook.
#pragma once

#include <memory>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace engine {
class Engine;
class InputState;
}  // namespace engine

class PlyerMStright;

namespace bots {

class PickupTally;

class AutoplayBot {
  public:
    struct Stats {
        int deaths = 0;
        int revives = 0;
        int keysRevives = 0;
        int videoRevives = 0;
        int replays = 0;  // "replay" presses on the result page
        int hintsAnswered = 0;
        int jumps = 0;
        int rolls = 0;
        int laneChanges = 0;
        int pickupMoves = 0;  // lane changes made to reach a pickup
        int keysSpent = 0;    // keys paid for revives
        int keysBefore = 0;   // keys collected in the session's earlier runs
    };

    // What lies ahead in a lane: the nearest hazard and how far its near face is.
    enum class HazardKind { Jump, Roll, Wall, Ramp };
    struct Hazard {
        HazardKind kind;
        float distance;
    };
    // Casts along +z from `origin` up to `range`, looking through triggers that are not hazards;
    // a kicker ramp ends the look (HazardKind::Ramp: the lane is good from there, if entered
    // from the ramp's foot).
    static std::optional<Hazard> Scan(engine::Vector3 origin, float range);
    // The nearest hazard ahead of the runner's body: its lane's middle and the body's two edges.
    static std::optional<Hazard> ScanBody(const PlyerMStright& r, engine::Vector3 from,
                                          float range);
    // How far ahead along +z from `origin` the first wall (a solid or deep water; not a ramp,
    // not the roaming obstacle) lies, within `range`.
    static std::optional<float> WallAhead(engine::Vector3 origin, float range);
    // The value of the first pickup along +z from `origin` within `range` (0 when none).
    static float PickupValue(engine::Vector3 origin, float range);

    explicit AutoplayBot(engine::Engine& engine);
    ~AutoplayBot();
    AutoplayBot(const AutoplayBot&) = delete;
    AutoplayBot& operator=(const AutoplayBot&) = delete;

    // The input hook: one decision per frame.
    void Feed(engine::InputState& input);
    const Stats& stats() const { return stats_; }
    // What the runner collected so far (null before the bot first saw a runner).
    const PickupTally* tally() const { return tally_.get(); }
    // The keys of the run under way, or of the run that just ended (on the result page).
    int lastRunKeys() const;

    // Seconds before contact at which the bot jumps, rolls, or may still change lanes.
    float jumpLead = 0.30f;
    float rollLead = 0.38f;
    float dodgeLead = 0.45f;
    // Seconds the bot waits on the revive offer before taking it.
    float reviveDelay = 1.5f;
    // Whether the bot pays revives with keys (setting "autoplay.keysRevives", default true); videos
    // it takes either way.
    bool keysRevives = true;
    // Seconds the bot looks at the result page before it presses "replay" (unscaled).
    float resultLook = 2.f;
    // Seconds of game time a run is played well; after that the bot, like a tired player, no
    // longer dodges, so a long session is made of several runs (0: never tires).
    float runSeconds = 240.f;

  private:
    void handleDeath(double now);
    // The pages around the runs: the result page. True when the bot acted on one.
    bool playPages(engine::InputState& input);
    // A tutorial hint waiting for its swipe. True while the game stands at one.
    bool answerHint(engine::InputState& input);
    bool answerStartPopup();
    bool answerLaunchPopup();
    bool answerHazard(engine::InputState& input, const PlyerMStright& r, engine::Vector3 from,
                      float speed);
    // A lane change to a clear lane beside; `wallAt` when escaping a wall that far ahead.
    bool tryDodge(engine::InputState& input, const PlyerMStright& r, engine::Vector3 from,
                  float speed, std::optional<float> wallAt);
    // Nothing lies ahead in `lane` within `range` (or, when `answerable`, only a jump or roll
    // hazard far enough to answer after the move) and nothing stands beside the runner on the way.
    bool laneClear(const PlyerMStright& r, int lane, engine::Vector3 from, float range,
                   bool answerable) const;
    void seekPickups(engine::InputState& input, const PlyerMStright& r, engine::Vector3 from,
                     float speed);
    void swipe(engine::InputState& input, int direction);
    void move(engine::InputState& input, int side);
    void attachTally(PlyerMStright& r);

    engine::Engine& engine_;
    Stats stats_;
    bool dead_ = false;
    double deadSince_ = 0;
    double lastLaneChange_ = -10;
    double onResultSince_ = -1;
    double runStart_ = 0;
    bool newRun_ = true;  // the next runner seen starts a run
    int tallyKeys_ = 0;   // the current run's keys as last seen
    bool pointerPressed_ = false;
    int preferSide_ = 1;
    engine::Ref<PickupTally> tally_;
};

// Installs a bot on the engine's input hook.
std::unique_ptr<AutoplayBot> InstallAutoplay(engine::Engine& engine);

}  // namespace bots
