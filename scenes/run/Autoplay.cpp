/*
 * Turns what lies ahead of the runner into queued swipes. The engine's input hook calls Feed,
 * which first deals with death, then leaves while no move can be made, then scans the current lane
 * and picks a lane change, a jump or a roll. Time to contact is distance divided by speed, so the
 * lead times keep their meaning as the run gets faster. Between frames the bot keeps its counters,
 * the start of the current death and the side it tries first. FillRunReport combines those
 * counters with the run's global state.
 */
#include "scenes/run/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "run/Gui_PlayArea.h"
#include "run/LoopTrackCs.h"
#include "run/PlyerMStright.h"
#include "run/camera/SmoothFollowCs.h"
#include "scenes/run/Segments.h"

namespace scenes::run {

namespace {

constexpr int kMaxLooks = 10;        // triggers looked through per scan
constexpr float kScanHeight = 1.f;   // above the road: meets every hazard, misses the floor
constexpr float kBodyFront = 1.05f;  // the body trigger's front, ahead of the body's centre
constexpr float kLookAheadSeconds = 1.4f;
constexpr float kClearLaneSeconds = 1.1f;

enum Direction { kLeft, kRight, kUp, kDown };

PlyerMStright* Runner() {
    PlyerMStright* r = PlyerMStright::playerStraight.get();
    return r && r->isActiveAndEnabled() ? r : nullptr;
}

bool Settled(const PlyerMStright& r) {
    return !r.MyRigidBody || std::abs(r.MyRigidBody->velocity().y) < 1.f;
}

bool Flag(const PlyerMStright& r, const char* name) {
    return r.anim && r.anim->GetBool(name);
}

}  // namespace

// Each look starts where the last one ended, and travelled keeps the distance from the first
// origin. With a pickup at 5 and an obstacle at 8, the first ray stops at 5, the next starts at
// 5.05, hits after 2.95 and reports 8. Ten looks without a hazard count as a clear lane.
std::optional<AutoplayBot::Hazard> AutoplayBot::Scan(engine::Vector3 origin, float range) {
    float travelled = 0;
    for (int look = 0; look < kMaxLooks && travelled < range; ++look) {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(origin, engine::Vec3::forward, hit, range - travelled))
            return std::nullopt;
        const float at = travelled + hit.distance;
        const engine::Collider* c = hit.collider;
        // Tags come before the trigger test, because a tagged hazard may itself be a trigger and
        // would otherwise be looked through.
        if (c && c->CompareTag("Obstacle")) return Hazard{HazardKind::Jump, at};
        if (c && c->CompareTag("SlideObstacle")) return Hazard{HazardKind::Roll, at};
        if (c && !c->isTrigger()) return Hazard{HazardKind::Wall, at};
        // Some other trigger (a changeover, a pickup): look on from just inside it.
        travelled = at + 0.05f;
        origin.z += hit.distance + 0.05f;
    }
    return std::nullopt;
}

AutoplayBot::AutoplayBot(engine::Engine& engine) : engine_(engine) {
    // The hook holds this object's address, so the bot must not be copied and has to clear the
    // hook when destroyed.
    engine_.SetInputHook([this](engine::InputState& input) { Feed(input); });
}

AutoplayBot::~AutoplayBot() {
    engine_.SetInputHook({});
}

void AutoplayBot::swipe(engine::InputState& input, int direction) {
    // Indexed by Direction, so both lists must keep the same order.
    static constexpr std::array<engine::SwipeDirection, 4> kDirs{
        engine::SwipeDirection::Left, engine::SwipeDirection::Right, engine::SwipeDirection::Up,
        engine::SwipeDirection::Down};
    const engine::Window& w = engine_.window();
    input.QueueSwipe(kDirs[static_cast<std::size_t>(direction)],
                     {static_cast<float>(w.width()), static_cast<float>(w.height())});
}

void AutoplayBot::handleDeath(double now) {
    if (!dead_) {
        dead_ = true;
        deadSince_ = now;
        ++stats_.deaths;
        return;
    }
    Gui_PlayArea* hud = Gui_PlayArea::gui.get();
    if (hud && now - deadSince_ >= reviveDelay) {
        ++stats_.revives;
        hud->ResumeWithFullHealth();
    }
}

bool AutoplayBot::tryDodge(engine::InputState& input, int lane, engine::Vector3 from, float speed) {
    // At speed 10 the other lane must be free for 21 units, more than the 14 that Feed looks
    // ahead, so a change does not lead straight to another hazard.
    const float clear = speed * kClearLaneSeconds + 10.f;
    for (int side : {preferSide_, -preferSide_}) {
        const int next = lane + side;
        if (next < 0 || next > 2) continue;
        if (Scan({kLaneX[next], from.y, from.z}, clear)) continue;
        swipe(input, side < 0 ? kLeft : kRight);
        ++stats_.laneChanges;
        // Starting to the right from the middle, 1 to 2 flips the preference to left, 2 to 1 keeps
        // it, and 1 to 0 flips it back to right.
        preferSide_ = next == 1 ? side : -side;  // drift back toward the middle next time
        return true;
    }
    return false;
}

void AutoplayBot::Feed(engine::InputState& input) {
    PlyerMStright* r = Runner();
    if (!r || !r->myplayer) return;
    const double now = engine_.time().time;
    if (r->StopRun && !r->justRestarted && Flag(*r, "Dead")) {
        handleDeath(now);
        return;
    }
    dead_ = false;
    // A swipe in progress has to finish first, or a second one would be queued on top of it.
    if (r->StopRun || PlyerMStright::IsInWaterSlide || input.gestureInProgress()) return;

    const int lane = r->currentIndex;
    const float speed = std::max(r->PlayerVelocity, 1.f);
    const engine::Vector3 body = r->myplayer->transform().position();
    // The scan stays just above the road even while the runner is in the air.
    const engine::Vector3 from{kLaneX[lane], kScanHeight, body.z + kBodyFront};
    const auto hazard = Scan(from, speed * kLookAheadSeconds);
    if (!hazard) return;
    const float t = hazard->distance / speed;
    // At speed 10 a hazard 6 ahead is 0.6 s away, so a lane change is tried first. If neither side
    // is clear, the code goes on and waits until the hazard is within the jump or roll lead.
    if (t >= dodgeLead && r->isGround && tryDodge(input, lane, from, speed)) return;
    switch (hazard->kind) {
        case HazardKind::Jump:
            // Not while a lane change's hop is still rising or falling: the two would add up
            // to a jump longer than the jump flag lasts.
            if (t <= jumpLead && r->isGround && !r->Isjumpimg && Settled(*r)) {
                swipe(input, kUp);
                ++stats_.jumps;
            }
            break;
        case HazardKind::Roll:
            if (t <= rollLead && !Flag(*r, "Roll")) {
                swipe(input, kDown);  // in the air this slams the runner down first
                ++stats_.rolls;
            }
            break;
        case HazardKind::Wall:
            // A wall has no jump or roll answer, so inside the dodge lead a lane change is still
            // tried, even off the ground.
            if (t <= dodgeLead) tryDodge(input, lane, from, speed);
            break;
    }
}

std::unique_ptr<AutoplayBot> InstallAutoplay(engine::Engine& engine) {
    return std::make_unique<AutoplayBot>(engine);
}

void FillRunReport(nlohmann::json& report, const AutoplayBot* bot) {
    const PlyerMStright* r = PlyerMStright::playerStraight.get();
    const LoopTrackCs* builder = LoopTrackCs::looptrackCs.get();
    if (!r && !builder) return;
    nlohmann::json run;
    run["distance"] = SmoothFollowCs::distanceTraveled;
    // Two placements per completed cycle, one more while a cycle is half done.
    run["segmentsPlaced"] = 2 * LoopTrackCs::ComingTimes + (builder && builder->bool1 ? 1 : 0);
    run["finalSpeed"] = r ? r->PlayerVelocity : 0.f;
    // Coins are left out without a HUD, and the moves below without a bot, so readers must not
    // count on those keys.
    if (const Gui_PlayArea* hud = Gui_PlayArea::gui.get()) run["coins"] = hud->Coins;
    if (bot) {
        const AutoplayBot::Stats& s = bot->stats();
        run["deaths"] = s.deaths;
        run["revives"] = s.revives;
        run["jumps"] = s.jumps;
        run["rolls"] = s.rolls;
        run["laneChanges"] = s.laneChanges;
    }
    report["run"] = run;
}

}  // namespace scenes::run
