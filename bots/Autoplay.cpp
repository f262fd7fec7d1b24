#include "bots/Autoplay.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "bots/PickupTally.h"
#include "engine/core/Engine.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "platform/Application.h"
#include "run/Gui_PlayArea.h"
#include "run/Lanes.h"
#include "run/Layers.h"
#include "run/runner/PlyerMStright.h"
#include "run/runner/Tuning.h"

namespace bots {

namespace {

using run::kLaneX;

constexpr int kMaxLooks = 10;       // triggers looked through per scan
constexpr float kScanHeight = 1.f;  // above the road: meets every hazard, misses the floor
constexpr float kPickupHeight = 1.5f;
constexpr float kBodyFront = 1.05f;  // the body trigger's front, ahead of the body's centre
constexpr float kLookAheadSeconds = 1.4f;
constexpr float kClearLaneSeconds = 1.1f;
constexpr float kBusySeconds = 0.8f;  // a hazard this close leaves no time for pickups
constexpr float kPickupLookSeconds = 1.1f;
constexpr float kPickupClearSeconds = 0.9f;
constexpr float kLaneChangeRest = 0.5f;     // seconds between lane changes made for pickups
constexpr float kSecondMoveSeconds = 0.9f;  // time to change lanes twice past a wall
// The body's edges (1.2 out) are looked along a little farther out, so a barrier sweeping in
// from the side is seen a moment before it reaches the body, while the hazards of the lanes
// beside (4.5 from their lane's middle, 6.5 from this one's) stay out of the look.
constexpr float kEdgeOffset = 2.3f;
constexpr float kRampEntrySeconds = 0.4f;  // a lane change onto a ramp must be done before it
constexpr float kJumpAfterMove = 0.5f;     // a jump hazard this far off can be met after a move
constexpr float kRollAfterMove = 0.25f;
constexpr float kFlagNeededSeconds = 0.6f;  // a jump or roll flag matters for a hazard this near
constexpr float kEdgeLookSeconds = 0.5f;    // how far the body's edges are looked ahead of
// The bot decides on every second frame (a decision at 80 units/s comes 2.7 units later at
// worst, against leads of 20 units and more) and looks for pickups on every fourth.
constexpr int kDecideEvery = 2;
constexpr int kPickupLookEvery = 4;

// What the bot looks at: hazards and track triggers; solids, deep water, the roaming obstacle.
constexpr int kTriggerMask = 1 << 0;
constexpr int kSolidMask =
    (1 << run::kGroundLayer) | (1 << run::kWaterLayer) | (1 << run::kRoamerLayer);
constexpr int kHazardMask = kTriggerMask | kSolidMask;
constexpr int kPickupMask = 1 << run::kPickupLayer;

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

// No move is under way that a lane change would cut short (a lane change clears the move flags).
bool Unhurried(const PlyerMStright& r) {
    return !r.Isjumpimg && !Flag(r, "Jump") && !Flag(r, "Roll") && !Flag(r, "LeftTurn") &&
           !Flag(r, "RightTurn");
}

float ValueOf(const std::string& tag) {
    if (tag == "Booster") return PlyerMStright::boosterEnabled ? 0.f : 8.f;
    if (tag == "Magnet" || tag == "CoinDoubler") return 6.f;
    if (tag == "Mysterybox") return 5.f;
    if (tag == "Key") return 4.f;
    if (tag == "Coin") return 1.f;
    return PickupTally::Counts(tag) ? 3.f : 0.f;
}

}  // namespace

namespace {

// The hazards among the track's triggers along +z, looking through the other triggers.
std::optional<AutoplayBot::Hazard> ScanTriggers(engine::Vector3 origin, float range) {
    using Kind = AutoplayBot::HazardKind;
    float travelled = 0;
    engine::RaycastHit hit;
    for (int look = 0; look < kMaxLooks && travelled < range; ++look) {
        if (!engine::Physics::Raycast(origin, engine::Vec3::forward, hit, range - travelled,
                                      kTriggerMask) ||
            !hit.collider)
            break;
        const float at = travelled + hit.distance;
        const engine::Collider& c = *hit.collider;
        if (c.CompareTag("Obstacle") || c.gameObject().name == "MyFloor")
            return AutoplayBot::Hazard{Kind::Jump, at};
        if (c.CompareTag("SlideObstacle")) return AutoplayBot::Hazard{Kind::Roll, at};
        // Some other trigger (a changeover, a spring, a ramp's foot): look on from just inside it.
        travelled = at + 0.05f;
        origin.z += hit.distance + 0.05f;
    }
    return std::nullopt;
}

}  // namespace

std::optional<AutoplayBot::Hazard> AutoplayBot::Scan(engine::Vector3 origin, float range) {
    // Solids, deep water and the roaming obstacle each have a layer of their own: one look finds
    // the nearest of them (the roaming obstacle may rest inside a changeover trigger, where a look
    // through that trigger would start inside it too and miss it).
    std::optional<Hazard> found;
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(origin, engine::Vec3::forward, hit, range, kSolidMask) &&
        hit.collider) {
        const engine::Collider& c = *hit.collider;
        // A ramp is ridden; the roaming obstacle is jumped; any other solid or water is a wall.
        HazardKind kind = HazardKind::Wall;
        if (c.gameObject().name == "RampSlope")
            kind = HazardKind::Ramp;
        else if (c.CompareTag("Obstacle"))
            kind = HazardKind::Jump;
        found = Hazard{kind, hit.distance};
        range = hit.distance;
    }
    if (const auto trigger = ScanTriggers(origin, range)) return trigger;
    return found;
}

std::optional<float> AutoplayBot::WallAhead(engine::Vector3 origin, float range) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, engine::Vec3::forward, hit, range, kSolidMask) ||
        !hit.collider)
        return std::nullopt;
    const engine::Collider& c = *hit.collider;
    if (c.gameObject().name == "RampSlope" || c.CompareTag("Obstacle")) return std::nullopt;
    return hit.distance;
}

float AutoplayBot::PickupValue(engine::Vector3 origin, float range) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(origin, engine::Vec3::forward, hit, range, kPickupMask) ||
        !hit.collider)
        return 0.f;
    // Nearer is better: a pickup at the end of the look counts half.
    return ValueOf(hit.collider->tag()) * (1.f - 0.5f * hit.distance / range);
}

AutoplayBot::AutoplayBot(engine::Engine& engine) : engine_(engine) {
    engine_.SetInputHook([this](engine::InputState& input) { Feed(input); });
}

AutoplayBot::~AutoplayBot() {
    engine_.SetInputHook({});
}

void AutoplayBot::swipe(engine::InputState& input, int direction) {
    static constexpr std::array<engine::SwipeDirection, 4> kDirs{
        engine::SwipeDirection::Left, engine::SwipeDirection::Right, engine::SwipeDirection::Up,
        engine::SwipeDirection::Down};
    const engine::Window& w = engine_.window();
    input.QueueSwipe(kDirs[static_cast<std::size_t>(direction)],
                     {static_cast<float>(w.width()), static_cast<float>(w.height())});
    if (direction == kLeft || direction == kRight) lastLaneChange_ = engine_.time().time;
}

int AutoplayBot::lastRunKeys() const {
    return tally_ ? tally_->count("Key") : tallyKeys_;
}

void AutoplayBot::attachTally(PlyerMStright& r) {
    if (tally_) {
        tallyKeys_ = tally_->count("Key");
        return;
    }
    if (!r.myplayer) return;
    // A new run's body: the keys of the run before go to the session's total.
    stats_.keysBefore += tallyKeys_;
    tallyKeys_ = 0;
    tally_ = r.myplayer->GetComponent<PickupTally>();
    if (!tally_) tally_ = r.myplayer->AddComponent<PickupTally>();
}

bool AutoplayBot::laneClear(const PlyerMStright& r, int lane, engine::Vector3 from, float range,
                            bool answerable) const {
    const float speed = std::max(r.PlayerVelocity, 1.f);
    if (const auto h = Scan({kLaneX[lane], from.y, from.z}, range)) {
        // A ramp must be entered from its foot, not from the side. Escaping a wall, a lane with
        // a jump or roll hazard will do if there is time to get there and answer it: a jump
        // waits for the lane change's hop to land, a roll does not (in the air it slams down).
        bool ok = false;
        switch (h->kind) {
            case HazardKind::Ramp:
                ok = h->distance >= kRampEntrySeconds * speed;
                break;
            case HazardKind::Jump:
                ok = answerable && h->distance >= kJumpAfterMove * speed;
                break;
            case HazardKind::Roll:
                ok = answerable && h->distance >= kRollAfterMove * speed;
                break;
            case HazardKind::Wall:
                break;
        }
        if (!ok) return false;
    }
    // Escaping a wall into a lane whose wall lies just behind its first hazard gains nothing.
    if (answerable && WallAhead({kLaneX[lane], from.y, from.z}, range)) return false;
    // Nothing beside the runner on the way over: the side of a crate, a ramp or deep water.
    const engine::Vector3 body = r.myplayer->transform().position();
    const float dx = kLaneX[lane] - body.x;
    const engine::Vector3 dir{dx > 0 ? 1.f : -1.f, 0, 0};
    for (float ahead : {0.f, 0.12f * speed, 0.24f * speed})
        for (float y : {0.6f, 2.f})
            if (engine::Physics::Raycast({body.x, y, body.z + ahead}, dir, std::abs(dx) + 1.5f,
                                         kHazardMask))
                return false;
    return true;
}

bool AutoplayBot::tryDodge(engine::InputState& input, const PlyerMStright& r, engine::Vector3 from,
                           float speed, std::optional<float> wallAt) {
    const bool fromWall = wallAt.has_value();
    // Escaping a wall, the lane taken must be free of walls a little past this one.
    const float clear = std::max(speed * kClearLaneSeconds + 10.f, wallAt.value_or(0.f) + 20.f);
    const int lane = r.currentIndex;
    for (int side : {preferSide_, -preferSide_}) {
        const int next = lane + side;
        if (next < 0 || next > 2 || !laneClear(r, next, from, clear, fromWall)) continue;
        move(input, side);
        return true;
    }
    if (!fromWall) return false;
    // Walls in this lane and the next: head for the far lane through the next one while its wall
    // is far enough off for a second lane change.
    for (int side : {-1, 1}) {
        const int next = lane + side, far = lane + 2 * side;
        if (far < 0 || far > 2 || !laneClear(r, far, from, clear, true)) continue;
        const auto wall = WallAhead({kLaneX[next], from.y, from.z}, clear);
        if (wall && *wall < kSecondMoveSeconds * speed) continue;
        if (!laneClear(r, next, from, 0.f, true)) continue;  // only what stands beside
        move(input, side);
        return true;
    }
    return false;
}

void AutoplayBot::move(engine::InputState& input, int side) {
    swipe(input, side < 0 ? kLeft : kRight);
    ++stats_.laneChanges;
    const int next =
        PlyerMStright::playerStraight ? PlyerMStright::playerStraight->currentIndex + side : 1;
    preferSide_ = next == 1 ? side : -side;  // drift back toward the middle next time
}

std::optional<AutoplayBot::Hazard> AutoplayBot::ScanBody(const PlyerMStright& r,
                                                         engine::Vector3 from, float range) {
    // The lane's middle and the body's two sides: a barrier sweeping in from the side, or one
    // still beside a body on its way between lanes, meets the body's edge first.
    std::optional<Hazard> nearest = Scan(from, range);
    const float bodyX = r.myplayer->transform().position().x;
    const float near = std::min(range, kEdgeLookSeconds * std::max(r.PlayerVelocity, 1.f));
    for (float dx : {-kEdgeOffset, kEdgeOffset}) {
        const auto h = ScanTriggers({bodyX + dx, from.y, from.z}, near);
        if (h && (!nearest || h->distance < nearest->distance)) nearest = h;
    }
    return nearest;
}

bool AutoplayBot::answerHazard(engine::InputState& input, const PlyerMStright& r,
                               engine::Vector3 from, float speed) {
    const auto hazard = ScanBody(r, from, speed * kLookAheadSeconds);
    if (!hazard || hazard->kind == HazardKind::Ramp) return false;
    const float t = hazard->distance / speed;
    // A lane change while settled on the road, or while falling freely (after a flight), but never
    // one that would cut a jump, a roll or the previous lane change short.
    const bool wall = hazard->kind == HazardKind::Wall;
    // A lane change clears the move flags 0.2 s later: never while the previous lane change is
    // under way, nor while a jump or roll is still needed for the hazard ahead (once past it, a
    // roll or jump may be cut short). A wall leaves no other answer: then even a runner still
    // hopping from a lane change moves.
    const bool flagNeeded =
        t < kFlagNeededSeconds &&
        ((hazard->kind == HazardKind::Jump && (Flag(r, "Jump") || r.Isjumpimg)) ||
         (hazard->kind == HazardKind::Roll && Flag(r, "Roll")));
    const bool canDodge = !Flag(r, "LeftTurn") && !Flag(r, "RightTurn") && !flagNeeded &&
                          (wall || !r.isGround || Settled(r));
    const std::optional<float> wallAt =
        wall ? std::optional<float>(hazard->distance) : std::nullopt;
    if (t >= dodgeLead && canDodge && tryDodge(input, r, from, speed, wallAt)) return true;
    switch (hazard->kind) {
        case HazardKind::Jump:
            // Not while a lane change's hop is still rising or falling: the two would add up
            // to a jump longer than the jump flag lasts.
            if (t <= jumpLead && r.isGround && !r.Isjumpimg && Settled(r)) {
                swipe(input, kUp);
                ++stats_.jumps;
            }
            break;
        case HazardKind::Roll:
            if (t <= rollLead && !Flag(r, "Roll")) {
                swipe(input, kDown);  // in the air this slams the runner down first
                ++stats_.rolls;
            }
            break;
        case HazardKind::Ramp:
            break;
        case HazardKind::Wall:
            // A wall cannot be jumped or rolled: any clear lane will do, late or not.
            if (t <= dodgeLead && !Flag(r, "LeftTurn") && !Flag(r, "RightTurn"))
                tryDodge(input, r, from, speed, wallAt);
            break;
    }
    return t < kBusySeconds;
}

void AutoplayBot::seekPickups(engine::InputState& input, const PlyerMStright& r,
                              engine::Vector3 from, float speed) {
    const bool flying = PlyerMStright::boosterEnabled;
    if (engine_.time().time - lastLaneChange_ < kLaneChangeRest || !Unhurried(r)) return;
    if (!flying && !(r.isGround && Settled(r))) return;
    const float range = speed * kPickupLookSeconds;
    // In flight the scan follows the figure's middle, 1 above its feet.
    const float y =
        flying ? r.myplayer->transform().position().y - run::runner::tuning::kBodyPivotHeight + 1.f
               : kPickupHeight;
    const int lane = r.currentIndex;
    const float here = PickupValue({kLaneX[lane], y, from.z}, range);
    int best = -1;
    float bestValue = here * 1.2f + 0.01f;
    for (int side : {-1, 1}) {
        const int next = lane + side;
        if (next < 0 || next > 2) continue;
        const float v = PickupValue({kLaneX[next], y, from.z}, range);
        if (v <= bestValue) continue;
        if (!flying && !laneClear(r, next, from, speed * kPickupClearSeconds + 10.f, false))
            continue;
        best = next;
        bestValue = v;
    }
    if (best < 0) return;
    swipe(input, best < lane ? kLeft : kRight);
    ++stats_.pickupMoves;
}

void AutoplayBot::Feed(engine::InputState& input) {
    if (playPages(input) || answerLaunchPopup()) return;
    PlyerMStright* r = Runner();
    if (!r || !r->myplayer) return;
    if (answerHint(input) || answerStartPopup()) return;
    if (newRun_) {
        newRun_ = false;
        runStart_ = engine_.time().time;
    }
    const bool tired = runSeconds > 0.f && engine_.time().time - runStart_ > runSeconds;
    attachTally(*r);
    const double now = engine_.time().time;
    if (r->StopRun && !r->justRestarted && Flag(*r, "Dead")) {
        handleDeath(now);
        return;
    }
    dead_ = false;
    if (r->StopRun || PlyerMStright::IsInWaterSlide || input.gestureInProgress()) return;
    const std::uint64_t frame = engine_.time().frameCount;
    if (frame % kDecideEvery != 0) return;

    const float speed = std::max(r->PlayerVelocity, 1.f);
    const engine::Vector3 body = r->myplayer->transform().position();
    // The scan stays just above the road even while the runner is in the air.
    const engine::Vector3 from{kLaneX[r->currentIndex], kScanHeight, body.z + kBodyFront};
    if (tired) return;
    if (!PlyerMStright::boosterEnabled && answerHazard(input, *r, from, speed)) return;
    if (frame % kPickupLookEvery == 0) seekPickups(input, *r, from, speed);
}

std::unique_ptr<AutoplayBot> InstallAutoplay(engine::Engine& engine) {
    auto bot = std::make_unique<AutoplayBot>(engine);
    bot->keysRevives = platform::Application::settings().GetBool("autoplay.keysRevives", true);
    return bot;
}

}  // namespace bots
