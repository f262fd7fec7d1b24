#include "scenes/run/SegmentContent.h"

#include <algorithm>
#include <array>

#include "run/Lanes.h"
#include "scenes/run/SegmentLayout.h"
#include "scenes/run/TrackFeatures.h"

namespace scenes::run {

namespace {

using engine::GameObject;
using engine::Vector3;
using ::run::kLaneX;

enum class Row { Standard, Crates, Door, AutoDoor, Pit, Kicker, Spring, Sweep };

// What a row leaves in each lane, for the coins and for the row after it.
enum class Use { Free, Jump, Roll, Blocked, Launch };
using Lanes = std::array<Use, 3>;

struct Plan {
    std::array<Row, 3> rows;
    PickupKind items[2];  // the theme's two mission items: this piece's first
    bool fish;
};

using R = Row;
using K = PickupKind;
// Segments 0..17 (15, the water slide, and 14, the deep-water piece, lay their own content).
const std::array<Plan, 18> kPlans{{
    {{R::Standard, R::Crates, R::Standard}, {K::Hat, K::Dice}, false},          // 0 city
    {{R::Standard, R::Door, R::Crates}, {K::Dice, K::Hat}, false},              // 1
    {{R::Standard, R::Standard, R::Standard}, {K::Fruit, K::Umbrella}, false},  // 2 forest (race)
    {{R::Standard, R::Pit, R::Standard}, {K::Umbrella, K::Fruit}, false},       // 3
    {{R::Kicker, R::Standard, R::Crates}, {K::Trophy, K::Star}, false},         // 4 desert
    {{R::Standard, R::Crates, R::Sweep}, {K::Star, K::Trophy}, false},          // 5
    {{R::Standard, R::Pit, R::Sweep}, {K::Ball, K::Hat}, false},                // 6 snow
    {{R::Spring, R::Standard, R::Standard}, {K::Hat, K::Ball}, false},          // 7
    {{R::Standard, R::Crates, R::Standard}, {K::Umbrella, K::Ball}, true},      // 8 beach
    {{R::Kicker, R::Standard, R::Standard}, {K::Ball, K::Umbrella}, true},      // 9
    {{R::Standard, R::AutoDoor, R::Standard}, {K::Star, K::Dice}, false},       // 10 neon
    {{R::Sweep, R::Standard, R::Crates}, {K::Dice, K::Star}, false},            // 11
    {{R::Spring, R::Standard, R::Pit}, {K::Fruit, K::Mysterybox}, false},       // 12 candy
    {{R::Standard, R::Crates, R::Pit}, {K::Mysterybox, K::Fruit}, false},       // 13
    {{R::Standard, R::Standard, R::Standard}, {K::Ball, K::Umbrella}, false},   // 14 water park
    {{R::Standard, R::Standard, R::Standard}, {K::Umbrella, K::Ball}, false},   // 15 (slide)
    {{R::Standard, R::Door, R::Standard}, {K::Trophy, K::Mysterybox}, false},   // 16 temple
    {{R::Sweep, R::Standard, R::Pit}, {K::Mysterybox, K::Trophy}, false},       // 17
}};

constexpr float kRowSpacing = 70.f;
constexpr float kRoamerSlot = 30.f;  // the roaming obstacle rests only this near a segment's start
constexpr float kCoinSpacing = 7.f;
constexpr float kHalfLane = ::run::kLaneWidth * 0.5f;  // deep water fills a lane

struct Layout {
    const ThemeStyle& style;
    const PickupKit& kit;
    const SegmentGroups& groups;
    Rng& rng;
    std::vector<FloorHole> holes;
};

// --- Rows -------------------------------------------------------------------------------------

void Hazard(Layout& l, Use use, int lane, float z, Lanes& lanes) {
    const Vector3 at{lane < 0 ? 0.f : kLaneX[lane], 0.f, z};
    const float width = lane < 0 ? kFullHazardWidth : kLaneHazardWidth;
    if (use == Use::Jump)
        BuildJumpHazard(l.style, l.groups.hazards, at, width);
    else
        BuildRollHazard(l.style, l.groups.hazards, at, width);
    for (int i = 0; i < 3; ++i)
        if (lane < 0 || lane == i) lanes[static_cast<std::size_t>(i)] = use;
}

// A plain row: one of eight patterns on shuffled lanes; `keepClear` (a lane the runner comes down
// in) gets nothing.
Lanes StandardRow(Layout& l, float z, int keepClear) {
    int order[3] = {0, 1, 2};
    for (int i = 2; i > 0; --i) std::swap(order[i], order[l.rng.RangeInt(0, i + 1)]);
    const int pattern = l.rng.RangeInt(0, 8);
    struct Spot {
        int lane;
        Use use;
    };
    std::vector<Spot> spots;
    switch (pattern) {
        case 0:
            spots = {{order[0], Use::Jump}};
            break;
        case 1:
            spots = {{order[0], Use::Roll}};
            break;
        case 2:
            spots = {{order[0], Use::Jump}, {order[1], Use::Roll}};
            break;
        case 3:
            spots = {{order[0], Use::Jump}, {order[1], Use::Jump}};
            break;
        case 4:
            spots = {{order[0], Use::Roll}, {order[1], Use::Roll}};
            break;
        case 5:
            spots = {{-1, Use::Jump}};
            break;
        case 6:
            spots = {{-1, Use::Roll}};
            break;
        default:
            spots = {{order[0], Use::Jump}, {order[1], Use::Jump}, {order[2], Use::Roll}};
    }
    Lanes lanes{Use::Free, Use::Free, Use::Free};
    for (Spot s : spots) {
        if (s.lane < 0 && keepClear >= 0) {
            // A whole-road hazard becomes one per lane, leaving the landing lane open.
            for (int i = 0; i < 3; ++i)
                if (i != keepClear) Hazard(l, s.use, i, z, lanes);
            continue;
        }
        if (s.lane < 0 || s.lane != keepClear) Hazard(l, s.use, s.lane, z, lanes);
    }
    return lanes;
}

// Crates in one or two lanes; an open lane stays, sometimes with a jump or roll hazard in it.
Lanes CrateRow(Layout& l, float z) {
    const int open = l.rng.RangeInt(0, 3);
    const bool two = l.rng.RangeInt(0, 3) != 0;
    Lanes lanes{Use::Blocked, Use::Blocked, Use::Blocked};
    lanes[static_cast<std::size_t>(open)] = Use::Free;
    if (!two) lanes[static_cast<std::size_t>((open + 1 + l.rng.RangeInt(0, 2)) % 3)] = Use::Free;
    for (int i = 0; i < 3; ++i)
        if (lanes[static_cast<std::size_t>(i)] == Use::Blocked)
            BuildCrate(l.groups.hazards, {kLaneX[i], 0, z});
    if (l.rng.RangeInt(0, 2) == 0) {
        const Use use = l.rng.RangeInt(0, 2) ? Use::Jump : Use::Roll;
        Hazard(l, use, open, z, lanes);
    } else {
        l.kit.CoinRow(l.groups.pickups, {kLaneX[open], 0, z - 10.f}, 4, kCoinSpacing);
    }
    return lanes;
}

Lanes LaunchRow(Layout& l, float z, Row kind, int& launchLane) {
    launchLane = l.rng.RangeInt(0, 3);
    Lanes lanes{Use::Blocked, Use::Blocked, Use::Blocked};
    lanes[static_cast<std::size_t>(launchLane)] = Use::Launch;
    const float x = kLaneX[launchLane];
    if (kind == Row::Spring) {
        // The other lanes are crated: the spring is the way through, its coins high above.
        BuildSpring(l.groups.hazards, {x, 0, z});
        for (int i = 0; i < 3; ++i)
            if (i != launchLane) BuildCrate(l.groups.hazards, {kLaneX[i], 0, z});
        l.kit.CoinRow(l.groups.pickups, {x, 0, z + 10.f}, 4, 10.f, {5.f, 5.f, 5.f, 5.f});
    } else {
        // A kicker beside jump obstacles: ride it or jump.
        BuildKicker(l.groups.hazards, x, z);
        for (int i = 0; i < 3; ++i)
            if (i != launchLane) Hazard(l, Use::Jump, i, z, lanes);
        l.kit.CoinRow(l.groups.pickups, {x, 0, z + 8.f}, 3, 8.f, {3.5f, 3.5f, 3.5f});
        lanes[static_cast<std::size_t>(launchLane)] = Use::Launch;
    }
    return lanes;
}

Lanes PitRow(Layout& l, float z) {
    BuildPit(l.groups.hazards, z, l.style);
    l.holes.push_back({-kRoadHalfWidth - 0.1f, kRoadHalfWidth + 0.1f, z, z + kPitLength});
    const int lane = l.rng.RangeInt(0, 3);
    l.kit.CoinRow(l.groups.pickups, {kLaneX[lane], 0, z - 9.f}, 5, 6.f, PickupKit::Arc(5, 4.f));
    return {Use::Jump, Use::Jump, Use::Jump};
}

Lanes DoorRow(Layout& l, float z, bool autoClose) {
    BuildDoor(l.groups.hazards, z, autoClose, l.style);
    l.kit.CoinRow(l.groups.pickups, {kLaneX[1], 0, z - 14.f}, 5, kCoinSpacing);
    return {Use::Free, Use::Free, Use::Free};
}

Lanes SweepRow(Layout& l, float z) {
    BuildMovingBarrier(l.style, l.groups.hazards, z, 7.f, l.rng.RangeInt(0, 2) * 2);
    return {Use::Jump, Use::Jump, Use::Jump};
}

// --- Coins and items ----------------------------------------------------------------------------

void CoinsAroundRow(Layout& l, float z, const Lanes& lanes) {
    for (int i = 0; i < 3; ++i) {
        const Use use = lanes[static_cast<std::size_t>(i)];
        if (use == Use::Jump && l.rng.RangeInt(0, 2) == 0)
            l.kit.CoinRow(l.groups.pickups, {kLaneX[i], 0, z - 12.f}, 5, 6.f,
                          PickupKit::Arc(5, 4.f));
        else if (use == Use::Roll && l.rng.RangeInt(0, 3) == 0)
            l.kit.CoinRow(l.groups.pickups, {kLaneX[i], 0, z - 5.f}, 3, 5.f, {0.9f, 0.9f, 0.9f});
    }
}

// A straight line of coins in the stretch [z0, z1], in a lane other than `avoid`; returns the lane.
int CoinLine(Layout& l, float z0, float z1, int avoid) {
    int lane = l.rng.RangeInt(0, 3);
    if (lane == avoid) lane = (lane + 1 + l.rng.RangeInt(0, 2)) % 3;
    const int count = std::clamp(static_cast<int>((z1 - z0) / kCoinSpacing), 2, 6);
    l.kit.CoinRow(l.groups.pickups, {kLaneX[lane], 0, z0}, count, kCoinSpacing);
    return lane;
}

}  // namespace

std::vector<FloorHole> LayThemedContent(const ThemeStyle& style, const PickupKit& kit, int index,
                                        const SegmentGroups& groups) {
    Rng rng(static_cast<std::uint32_t>(index) * 31u + 7u);
    Layout l{style, kit, groups, rng, {}};
    const Plan& plan = kPlans[static_cast<std::size_t>(std::clamp(index, 0, 17))];
    const bool deepWater = index == 14;
    const int itemLane = (index + 1) % 3, keyLane = (index + 2) % 3;
    // The lane of each row's following stretch that stays free of coins: the power-up anchor's
    // after the first row, the mission item's after the second.
    const int keepFree[3] = {PowerUpLane(index), itemLane, -1};

    int landing = -1;  // a lane a spring or kicker throws the runner into at the row before
    for (int r = 0; r < 3; ++r) {
        const float z = kHazardRows[r];
        Lanes lanes{};
        int launched = -1;
        if (deepWater) {
            // Deep water on both sides: the middle lane holds the rows.
            Hazard(l, rng.RangeInt(0, 2) ? Use::Jump : Use::Roll, 1, z, lanes);
            lanes[0] = lanes[2] = Use::Blocked;
        } else {
            switch (plan.rows[static_cast<std::size_t>(r)]) {
                case Row::Standard:
                    lanes = StandardRow(l, z, landing);
                    break;
                case Row::Crates:
                    lanes = CrateRow(l, z);
                    break;
                case Row::Door:
                    lanes = DoorRow(l, z, false);
                    break;
                case Row::AutoDoor:
                    lanes = DoorRow(l, z, true);
                    break;
                case Row::Pit:
                    lanes = PitRow(l, z);
                    break;
                case Row::Kicker:
                case Row::Spring:
                    lanes = LaunchRow(l, z, plan.rows[static_cast<std::size_t>(r)], launched);
                    break;
                case Row::Sweep:
                    lanes = SweepRow(l, z);
                    break;
            }
        }
        landing = launched;
        CoinsAroundRow(l, z, lanes);
        // The stretch after the row (the power-up anchor's lane stays free of coins there).
        const float from = z + 14.f, to = z + kRowSpacing - 16.f;
        const int avoid = keepFree[r];
        if (deepWater) {
            kit.WaterCoinRow(groups.pickups, {kLaneX[r == 1 ? 2 : 0], 0, from}, 5, 6.f);
            kit.CoinRow(groups.pickups, {kLaneX[1], 0, from + 8.f}, 4, kCoinSpacing);
        } else if (avoid >= 0) {
            CoinLine(l, from, to, avoid);
        }
    }
    if (deepWater) {
        for (int lane : {0, 2}) {
            BuildDeepWater(groups.hazards, kLaneX[lane], 40.f, 220.f);
            l.holes.push_back({kLaneX[lane] - kHalfLane, kLaneX[lane] + kHalfLane, 40.f, 220.f});
        }
    }

    // The theme's mission item, and a key on every third segment.
    kit.Item(plan.items[0], groups.pickups, {kLaneX[itemLane], 1.5f, 170.f});
    const bool key = index % 3 == 1;
    if (key) kit.Item(PickupKind::Key, groups.pickups, {kLaneX[keyLane], 1.5f, 40.f});
    // A coin line into the segment's first row (on dry road, clear of the key).
    if (deepWater)
        kit.CoinRow(groups.pickups, {kLaneX[1], 0, 26.f}, 3, kCoinSpacing);
    else
        CoinLine(l, 26.f, 48.f, key ? keyLane : -1);

    if (plan.fish) {
        const float x = kRoadHalfWidth + 26.f;
        for (float z : {40.f, 150.f}) {
            BuildFish(groups.hazards, {-x, -1.f, z}, false, 3.5f + z * 0.005f);
            BuildFish(groups.hazards, {x, -1.f, z + 50.f}, true, 4.f + z * 0.004f);
        }
    }
    BuildRoamerZone(groups.hazards, kRoamerSlot, kSegmentLength);
    return l.holes;
}

std::vector<FloorHole> LayPoolContent(const PickupKit& kit, const SegmentGroups& groups,
                                      float slideEnd, float length) {
    std::vector<FloorHole> holes;
    const float poolStart = slideEnd + 10.f;
    BuildTrackTrigger("Swim", "Untagged", groups.hazards, poolStart + 2.f, 2.f);
    // The pool: water a swimmer floats in, over the road.
    Block("PoolWater", groups.hazards, {0, 1.3f, (poolStart + length) * 0.5f},
          {2.f * kRoadHalfWidth, 2.6f, length - poolStart}, Glass({0.2f, 0.6f, 1.f, 0.45f}));
    // Deep water at the far end on both sides: the middle lane leads on.
    const float deepFrom = length - 40.f, deepTo = length - 4.f;
    for (int lane : {0, 2}) {
        BuildDeepWater(groups.hazards, kLaneX[lane], deepFrom, deepTo);
        holes.push_back({kLaneX[lane] - kHalfLane, kLaneX[lane] + kHalfLane, deepFrom, deepTo});
        kit.WaterCoinRow(groups.pickups, {kLaneX[lane], 0, deepFrom + 4.f}, 4, 6.f);
    }
    for (int lane = 0; lane < 3; ++lane)
        kit.CoinRow(groups.pickups, {kLaneX[lane], 0, poolStart + 12.f + lane * 6.f}, 4,
                    kCoinSpacing);
    BuildTrackTrigger("SwimTrigger", "Untagged", groups.hazards, length - 8.f, 2.f);
    BuildRoamerZone(groups.hazards, -5.f, length + 5.f);
    return holes;
}

std::vector<GameObject*> LayFlightCoins(const PickupKit& kit, GameObject* parent) {
    std::vector<GameObject*> holders;
    constexpr int kCoins = 24;
    // Holders stand 5 above the road at rest (a booster lifts them to 50, where the flying runner
    // is); their coins hang 3.5 below them, at road coin height.
    const std::vector<float> hang(kCoins, -3.5f);
    for (int lane = 0; lane < 3; ++lane) {
        GameObject* row =
            kit.CoinRow(parent, {kLaneX[lane], 5.f, 20.f + lane * 3.f}, kCoins, 9.f, hang);
        row->name = "FlightCoins";
        holders.push_back(row);
    }
    BuildRoamerZone(parent, kRoamerSlot, kSegmentLength);
    return holders;
}

}  // namespace scenes::run
