#include "scenes/run/Segments.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"
#include "engine/render/TextMesh.h"
#include "run/Lanes.h"
#include "run/Layers.h"
#include "scenes/run/Markings.h"
#include "scenes/run/SegmentContent.h"
#include "scenes/run/TrackFeatures.h"

namespace scenes::run {

namespace {

using engine::GameObject;
using engine::Vector3;
using ::run::kLaneX;

// The water slide runs from the segment's start to here; its pool follows.
constexpr float kSlideEnd = 140.f;

std::string SegmentName(int index) {
    char buf[16];
    std::snprintf(buf, sizeof buf, "Segment%02d", index);
    return buf;
}

// One stretch of floor: a box tagged "Ground" on the ground layer, its top at y = 0.
engine::MeshRenderer* Floor(GameObject* parent, float x0, float x1, float z0, float z1,
                            const MaterialPtr& mat) {
    GameObject* ground =
        Shape(engine::PrimitiveType::Cube, "Ground", parent,
              {(x0 + x1) * 0.5f, -0.5f, (z0 + z1) * 0.5f}, {x1 - x0, 1.f, z1 - z0}, mat);
    ground->tag = "Ground";
    ground->layer = ::run::kGroundLayer;
    AddBox(ground, false);
    return ground->GetComponent<engine::MeshRenderer>();
}

bool Overlaps(const FloorHole& h, float z0, float z1) {
    return h.z0 < z1 && z0 < h.z1;
}

// The floor of [z0, z0 + length] in `pieces` equal parts, minus the holes: cut at every hole's
// ends, then each cut is laid in the x ranges no hole covers.
void Floors(GameObject* road, float z0, float length, int pieces,
            const std::vector<FloorHole>& holes, const MaterialPtr& mat,
            std::vector<engine::MeshRenderer*>& roads) {
    std::vector<float> cuts;
    for (int i = 0; i <= pieces; ++i)
        cuts.push_back(z0 + length * static_cast<float>(i) / static_cast<float>(pieces));
    for (const FloorHole& h : holes)
        for (float z : {h.z0, h.z1})
            if (z > z0 && z < z0 + length) cuts.push_back(z);
    std::sort(cuts.begin(), cuts.end());
    cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
    for (std::size_t c = 0; c + 1 < cuts.size(); ++c) {
        const float a = cuts[c], b = cuts[c + 1];
        std::vector<std::pair<float, float>> open;
        for (const FloorHole& h : holes)
            if (h.z0 <= a && h.z1 >= b) open.push_back({h.x0, h.x1});
        std::sort(open.begin(), open.end());
        float x = -kRoadHalfWidth;
        for (const auto& [h0, h1] : open) {
            if (h0 - x > 0.05f) roads.push_back(Floor(road, x, h0, a, b, mat));
            x = std::max(x, h1);
        }
        if (kRoadHalfWidth - x > 0.05f) roads.push_back(Floor(road, x, kRoadHalfWidth, a, b, mat));
    }
}

// A painted line along one edge of the road, against the kerb, broken where a hole reaches it.
void EdgeLine(GameObject* road, const ThemeStyle& style, float side, float z0, float z1,
              const std::vector<FloorHole>& holes) {
    if (!style.edgeLine) return;
    constexpr float kWidth = 0.3f;
    const float x = side * (kRoadHalfWidth - kWidth * 0.5f);
    std::vector<std::pair<float, float>> cuts;
    for (const FloorHole& h : holes)
        if (h.x0 < x + kWidth && x - kWidth < h.x1) cuts.push_back({h.z0, h.z1});
    std::sort(cuts.begin(), cuts.end());
    float z = z0;
    const auto lay = [&](float to) {
        if (to - z > 0.5f)
            PaintStroke(road, "EdgeLine", {x, 0.012f, (z + to) * 0.5f}, {kWidth, to - z},
                        style.edgeLine);
    };
    for (const auto& [c0, c1] : cuts) {
        lay(std::min(c0, z1));
        z = std::max(z, c1);
    }
    lay(z1);
}

// The road group: floors, verges, edges and dashed lane markings between the lanes.
GameObject* Road(const ThemeStyle& style, GameObject* root, float z0, float length, int floorPieces,
                 const std::vector<FloorHole>& holes, std::vector<engine::MeshRenderer*>& roads,
                 const MaterialPtr& floorMat) {
    GameObject* road = Empty("Road", root);
    Floors(road, z0, length, floorPieces, holes, floorMat, roads);
    for (float side : {-1.f, 1.f}) {
        Block("Verge", road, {side * (kRoadHalfWidth + 30.f), -0.55f, z0 + length * 0.5f},
              {60.f, 1.f, length}, style.verge);
        Block("Edge", road, {side * (kRoadHalfWidth + 0.4f), 0.15f, z0 + length * 0.5f},
              {0.8f, 0.3f, length}, style.edge);
        for (float z = z0 + 6.f; z < z0 + length - 4.f; z += 24.f) {
            const bool overHole = std::any_of(holes.begin(), holes.end(), [&](const FloorHole& h) {
                return Overlaps(h, z, z + 8.f);
            });
            if (!overHole)
                PaintStroke(road, "Marking", {side * ::run::kLaneWidth * 0.5f, 0.01f, z + 4.f},
                            {0.35f, 8.f}, style.marking);
        }
        EdgeLine(road, style, side, z0, z0 + length, holes);
    }
    return road;
}

void WaterSlide(GameObject* root, GameObject* group) {
    auto wall = Lit({1.f, 0.78f, 0.15f}), stripe = Lit({0.95f, 0.35f, 0.2f});
    for (float side : {-1.f, 1.f}) {
        Block("SlideWall", root, {side * (kRoadHalfWidth + 1.f), 1.8f, kSlideEnd * 0.5f},
              {1.2f, 3.6f, kSlideEnd}, wall);
        Block("SlideRim", root, {side * (kRoadHalfWidth + 1.f), 3.7f, kSlideEnd * 0.5f},
              {1.4f, 0.3f, kSlideEnd}, stripe);
    }
    BuildTrackTrigger("SlidingPath", "Untagged", group, 30.f, 4.f);
    BuildTrackTrigger("SlidingPathNew", "Untagged", group, 56.f, 6.f);
    BuildTrackTrigger("SlidingPathNewRecheck", "Untagged", group, 100.f, 60.f);
    BuildTrackTrigger("SlidingPathEnd", "Untagged", group, kSlideEnd - 5.f, 2.f);
}

}  // namespace

SegmentParts BuildSegment(const ThemeBook& book, const PickupKit& kit, int index,
                          GameObject* parent, engine::MergedMeshes* merged) {
    const bool flight = index == kFlightSegment;
    const bool slide = index == kWaterSlideSegment;
    const ThemeStyle& style = flight ? book.flight() : book.theme(index / 2 + 1);
    const float length = kSegmentLength;

    SegmentParts parts;
    parts.root = Empty(SegmentName(index), parent);
    Empty("EndPos", parts.root, {0, 0, length});
    GameObject* triggers = Empty("Triggers", parts.root);
    BuildTrackTrigger("nextChanger", "Untagged", triggers, kChangerZ, 2.f);
    // Where a computer runner that falls on this segment comes back (it restores only on
    // "startPoint" volumes).
    BuildTrackTrigger("RacerRestore", "startPoint", parts.root, 4.f, 2.f);
    // The tutorial's left-swipe hint, past the last hazard row: it counts only once the other
    // hints were answered, so whichever segment comes first, the tutorial ends on it.
    if (!flight && !slide) BuildTrackTrigger("leftHelp", "Untagged", triggers, 225.f, 2.f);
    const float anchorZ = slide ? 175.f : kPowerUpZ;
    parts.powerUpPlace =
        Empty("PowerUpPlace", parts.root, {kLaneX[PowerUpLane(index)], 1.5f, anchorZ});

    // The content goes first: it decides where the floor stays open.
    SegmentGroups groups{Empty("Hazards", parts.root), Empty("Pickups", parts.root)};
    std::vector<FloorHole> holes;
    if (slide) {
        WaterSlide(parts.root, groups.hazards);
        holes = LayPoolContent(kit, groups, kSlideEnd, length);
    } else if (flight) {
        parts.coinHolders = LayFlightCoins(kit, groups.pickups);
    } else {
        holes = LayThemedContent(style, kit, index, groups);
    }
    const MaterialPtr floor = slide ? Lit({0.25f, 0.6f, 0.95f}) : style.road;
    GameObject* road =
        Road(style, parts.root, 0.f, length, flight ? 2 : 1, holes, parts.roads, floor);
    road->transform().SetSiblingIndex(3);  // its documented place among the children

    GameObject* props = Empty("Props", parts.root);
    style.decorate(props, index % 2, length);
    // Fold the still scenery into a few meshes (a door's leaves turn: they stay apart).
    for (GameObject* group : {road, props, groups.hazards})
        engine::StaticBatch(group, {"Door"}, merged);
    parts.root->SetActive(false);
    return parts;
}

GameObject* BuildStartArea(const ThemeBook& book, GameObject*& endAnchor) {
    const ThemeStyle& style = book.theme(1);
    constexpr float kStart = -40.f, kLength = 160.f;
    GameObject* root = Empty("allStartThemes", nullptr);
    endAnchor = Empty("StartEnd", root, {0, 0, kStart + kLength});
    // The first restore point, under the start area itself (its parent is the start area).
    BuildTrackTrigger("startPoint", "startPoint", root, 4.f, 2.f);
    GameObject* triggers = Empty("Triggers", root);
    BuildTrackTrigger("nextChanger", "Untagged", triggers, 40.f, 2.f);
    // The tutorial's first hint: a right swipe on the empty road after the gate.
    BuildTrackTrigger("rigthHelp", "Untagged", triggers, 70.f, 2.f);
    std::vector<engine::MeshRenderer*> roads;
    GameObject* road = Road(style, root, kStart, kLength, 1, {}, roads, style.road);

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
    GameObject* props = Empty("Props", root, {0, 0, kStart});
    style.decorate(props, 0, kLength);
    engine::StaticBatch(road);
    engine::StaticBatch(props);
    return root;
}

}  // namespace scenes::run
