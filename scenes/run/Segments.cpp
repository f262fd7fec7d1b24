#include "scenes/run/Segments.h"

#include <cstdio>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"

namespace scenes::run {

namespace {

using engine::GameObject;
using engine::Vector3;

constexpr int kWaterSlideSegment = 15;
constexpr int kFlightSegment = 18;
constexpr float kRoadWidth = 2.f * kRoadHalfWidth;
// Track triggers stand at the runner's standing height (a restore point there puts the runner on
// the road) and reach from the road to well above a booster flight (40 up), so no jump, however
// high, passes over one.
constexpr float kTriggerHeight = 64.f;
const Vector3 kTriggerCenter{0, kTriggerHeight * 0.5f - kStandHeight - 0.5f, 0};

engine::GameObject* TrackTrigger(const std::string& name, const std::string& tag,
                                 engine::GameObject* parent, float z, float depth) {
    return TriggerBox(name, tag, parent, {0, kStandHeight, z},
                      {kRoadWidth + 1.f, kTriggerHeight, depth}, kTriggerCenter);
}

std::string SegmentName(int index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Segment%02d", index);
    return buf;
}

// One stretch of floor: a box tagged "Ground" on the ground layer, its top at y = 0.
engine::MeshRenderer* Floor(GameObject* parent, float z0, float length, const MaterialPtr& mat) {
    GameObject* ground = Shape(engine::PrimitiveType::Cube, "Ground", parent,
                               {0, -0.5f, z0 + length * 0.5f}, {kRoadWidth, 1.f, length}, mat);
    ground->tag = "Ground";
    ground->layer = kGroundLayer;
    AddBox(ground, false);
    return ground->GetComponent<engine::MeshRenderer>();
}

// The road group: floor pieces, verges, edges and dashed lane markings between the lanes.
GameObject* Road(const ThemeStyle& style, GameObject* root, float z0, float length, int floorPieces,
                 std::vector<engine::MeshRenderer*>& roads, const MaterialPtr& floorMat) {
    GameObject* road = Empty("Road", root);
    const float piece = length / static_cast<float>(floorPieces);
    for (int i = 0; i < floorPieces; ++i)
        roads.push_back(Floor(road, z0 + piece * static_cast<float>(i), piece, floorMat));
    for (float side : {-1.f, 1.f}) {
        Block("Verge", road, {side * (kRoadHalfWidth + 30.f), -0.55f, z0 + length * 0.5f},
              {60.f, 1.f, length}, style.verge);
        Block("Edge", road, {side * (kRoadHalfWidth + 0.4f), 0.15f, z0 + length * 0.5f},
              {0.8f, 0.3f, length}, style.edge);
        for (float z = z0 + 6.f; z < z0 + length - 4.f; z += 24.f)
            Block("Marking", road, {side * 5.5f, 0.01f, z + 4.f}, {0.35f, 0.02f, 8.f},
                  style.marking);
    }
    return road;
}

enum class HazardKind { Jump, Roll };
struct HazardSpot {
    int lane;  // 0..2, or -1 for the whole road
    HazardKind kind;
};

// The hazards of one row. Every pattern leaves each lane passable by a jump or a roll.
std::vector<HazardSpot> RowPattern(Rng& rng) {
    int lanes[3] = {0, 1, 2};
    for (int i = 2; i > 0; --i) std::swap(lanes[i], lanes[rng.RangeInt(0, i + 1)]);
    using K = HazardKind;
    switch (rng.RangeInt(0, 8)) {
        case 0:
            return {{lanes[0], K::Jump}};
        case 1:
            return {{lanes[0], K::Roll}};
        case 2:
            return {{lanes[0], K::Jump}, {lanes[1], K::Roll}};
        case 3:
            return {{lanes[0], K::Jump}, {lanes[1], K::Jump}};
        case 4:
            return {{lanes[0], K::Roll}, {lanes[1], K::Roll}};
        case 5:
            return {{-1, K::Jump}};
        case 6:
            return {{-1, K::Roll}};
        default:
            return {{lanes[0], K::Jump}, {lanes[1], K::Jump}, {lanes[2], K::Roll}};
    }
}

void LayHazards(const ThemeStyle& style, GameObject* hazards, int index) {
    Rng rng(static_cast<std::uint32_t>(index) * 31u + 7u);
    for (float z : kHazardRows) {
        for (const HazardSpot& spot : RowPattern(rng)) {
            const bool full = spot.lane < 0;
            const Vector3 at{full ? 0.f : kLaneX[spot.lane], 0.f, z};
            const float width = full ? kFullHazardWidth : kLaneHazardWidth;
            if (spot.kind == HazardKind::Jump)
                BuildJumpHazard(style, hazards, at, width);
            else
                BuildRollHazard(style, hazards, at, width);
        }
    }
}

void WaterSlide(GameObject* root, GameObject* group, float length) {
    auto wall = Lit({1.f, 0.78f, 0.15f}), stripe = Lit({0.95f, 0.35f, 0.2f});
    for (float side : {-1.f, 1.f}) {
        Block("SlideWall", root, {side * (kRoadHalfWidth + 1.f), 1.8f, length * 0.5f},
              {1.2f, 3.6f, length}, wall);
        Block("SlideRim", root, {side * (kRoadHalfWidth + 1.f), 3.7f, length * 0.5f},
              {1.4f, 0.3f, length}, stripe);
    }
    TrackTrigger("SlidingPath", "Untagged", group, 30.f, 4.f);
    TrackTrigger("SlidingPathNew", "Untagged", group, 56.f, 6.f);
    TrackTrigger("SlidingPathNewRecheck", "Untagged", group, 135.f, 130.f);
    TrackTrigger("SlidingPathEnd", "Untagged", group, length - 25.f, 2.f);
}

}  // namespace

GameObject* BuildJumpHazard(const ThemeStyle& style, GameObject* parent, Vector3 position,
                            float width) {
    GameObject* h = Empty("Obstacle", parent, position);
    h->tag = "Obstacle";
    AddBox(h, true, {0, 1.1f, 0}, {width, 2.2f, 1.2f});
    style.jumpLook(h, width);
    return h;
}

GameObject* BuildRollHazard(const ThemeStyle& style, GameObject* parent, Vector3 position,
                            float width) {
    GameObject* h = Empty("RollBar", parent, position);
    h->tag = "SlideObstacle";
    // The volume reaches down to the road: standing or rolling, the runner touches it, and the
    // roll decides whether it survives.
    AddBox(h, true, {0, 2.25f, 0}, {width, 4.5f, 1.5f});
    style.rollLook(h, width);
    return h;
}

SegmentParts BuildSegment(const ThemeBook& book, int index, GameObject* parent) {
    const bool flight = index == kFlightSegment;
    const bool slide = index == kWaterSlideSegment;
    const ThemeStyle& style = flight ? book.flight() : book.theme(index / 2 + 1);
    const float length = kSegmentLength;

    SegmentParts parts;
    parts.root = Empty(SegmentName(index), parent);
    Empty("EndPos", parts.root, {0, 0, length});
    GameObject* triggers = Empty("Triggers", parts.root);
    TrackTrigger("nextChanger", "Untagged", triggers, kChangerZ, 2.f);
    parts.powerUpPlace =
        Empty("PowerUpPlace", parts.root, {kLaneX[index % 3], 1.5f, length * 0.5f});

    const MaterialPtr floor = slide ? Lit({0.25f, 0.6f, 0.95f}) : style.road;
    Road(style, parts.root, 0.f, length, flight ? 2 : 1, parts.roads, floor);

    GameObject* hazards = Empty("Hazards", parts.root);
    if (slide)
        WaterSlide(parts.root, hazards, length);
    else if (!flight)
        LayHazards(style, hazards, index);
    if (flight)
        for (float x : kLaneX)
            parts.coinHolders.push_back(Empty("CoinRow", parts.root, {x, 5.f, 60.f}));

    style.decorate(Empty("Props", parts.root), index % 2, length);
    parts.root->SetActive(false);
    return parts;
}

GameObject* BuildStartArea(const ThemeBook& book, GameObject*& endAnchor) {
    const ThemeStyle& style = book.theme(1);
    constexpr float kStart = -40.f, kLength = 160.f;
    GameObject* root = Empty("allStartThemes", nullptr);
    endAnchor = Empty("StartEnd", root, {0, 0, kStart + kLength});
    // The first restore point, under the start area itself (its parent is the start area).
    TrackTrigger("startPoint", "startPoint", root, 4.f, 2.f);
    GameObject* triggers = Empty("Triggers", root);
    TrackTrigger("nextChanger", "Untagged", triggers, 40.f, 2.f);
    std::vector<engine::MeshRenderer*> roads;
    Road(style, root, kStart, kLength, 1, roads, style.road);

    // The start gate and its chequered line.
    auto post = Lit({0.9f, 0.9f, 0.92f}), banner = Lit({0.9f, 0.2f, 0.15f});
    auto black = Lit({0.08f, 0.08f, 0.08f}), white = Lit({1.f, 1.f, 1.f});
    for (float side : {-1.f, 1.f})
        Shape(engine::PrimitiveType::Cylinder, "GatePost", root,
              {side * (kRoadHalfWidth + 1.f), 5.f, 12.f}, {1.2f, 5.f, 1.2f}, post);
    Block("GateBanner", root, {0, 9.5f, 12.f}, {kRoadWidth + 3.f, 2.2f, 0.6f}, banner);
    GameObject* label = Empty("GateText", root, {0, 9.5f, 11.6f});
    auto* text = label->AddComponent<engine::TextMesh>("LANE RUSH");
    text->fontSize = 64;
    text->characterSize = 0.3f;
    for (int i = 0; i < 11; ++i)
        for (int row = 0; row < 2; ++row)
            Block("Chequer", root, {-15.f + i * 3.f, 0.02f, 12.f + row * 1.5f}, {3.f, 0.02f, 1.5f},
                  (i + row) % 2 ? black : white);
    style.decorate(Empty("Props", root, {0, 0, kStart}), 0, kLength);
    return root;
}

}  // namespace scenes::run
