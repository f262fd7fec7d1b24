/*
 * Assembles coins, mission items, power-ups and letters from primitive shapes. A pickup's root
 * carries the tag, the layer and a trigger sized by Reach, while the visible shapes are children
 * without a part in that trigger; for items the spinner sits on the "Look" child, so the trigger
 * box does not turn with it. Rows are built from single coins, with heights that Arc can supply.
 * The kit makes its colours once and its const methods reuse them for whatever they build.
 */
#include "scenes/run/Pickups.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/TextMesh.h"
#include "run/Layers.h"
#include "run/track/Spinner.h"
#include "run/trackobjects/CoinCheck.h"
#include "run/trackobjects/RoatatCoinSet.h"
#include "run/trackobjects/cointRotation.h"

namespace scenes::run {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using ::run::track::Spinner;

constexpr PrimitiveType kCube = PrimitiveType::Cube;
constexpr PrimitiveType kSphere = PrimitiveType::Sphere;
constexpr PrimitiveType kCylinder = PrimitiveType::Cylinder;

// Height of a coin in a row without a height of its own, and of both ends of an Arc.
constexpr float kRoadCoinHeight = 1.5f;
// A pickup's trigger reaches from 1.5 below its centre (but no lower than 1.15 above the road) to
// 4.5 above it: a runner on the road, in a roll or at the top of a jump meets a pickup at road
// height, and only a jumping runner meets one that hangs over a hazard. Keeping clear of the road's
// first unit leaves the looks along the lanes at knee height (the autoplay bot's) free of pickups.
constexpr float kReachBelow = 1.5f;
constexpr float kReachAbove = 4.5f;
constexpr float kReachFloor = 1.15f;
constexpr float kPowerUpHeight = 1.5f;  // power-ups sit on their anchors, this high
constexpr float kPi = 3.14159265f;

// The trigger's bottom and height, relative to a pickup `height` above the road.
std::pair<float, float> Reach(float height) {
    // Both values are offsets from the pickup, not heights above the road. At height 1.5 the floor
    // decides: 1.15 - 1.5 = -0.35, size 4.85, so the trigger spans 1.15 to 6 above the road. At
    // height 5 the limit of -1.5 decides: size 6, spanning 3.5 to 9.5. The switch comes at height
    // 2.65.
    const float bottom = std::max(kReachFloor - height, -kReachBelow);
    return {bottom, kReachAbove - bottom};
}

// Adds only the direct parent's local y, so the result is a height above the road only if whatever
// holds that parent is at road level. Without a parent, pos.y is taken as it is.
float RoadHeight(const GameObject* parent, Vector3 pos) {
    return pos.y + (parent ? parent->transform().localPosition().y : 0.f);
}

void AddReach(GameObject* obj, float width, float height) {
    const auto [bottom, size] = Reach(height);
    // A box is placed by its centre, hence half the size above the bottom: for height 1.5 that is
    // -0.35 + 2.425 = 2.075 above the pickup.
    AddBox(obj, true, {0, bottom + size * 0.5f, 0}, {width, size, width});
}

// A disc standing on edge, facing the runner.
GameObject* Disc(const char* name, GameObject* parent, Vector3 pos, float diameter, float thickness,
                 const MaterialPtr& m) {
    // A cylinder is two units tall at scale 1, so half the thickness goes into y: a 0.2 thick coin
    // gets 0.1. The quarter turn about x then points its axis along z.
    GameObject* d = Shape(kCylinder, name, parent, pos, {diameter, thickness * 0.5f, diameter}, m);
    d->transform().setLocalEulerAngles({90, 0, 0});
    return d;
}

Spinner* Spin(GameObject* look, float degreesPerSecond) {
    auto* s = look->AddComponent<Spinner>();
    s->degreesPerSecond = degreesPerSecond;
    return s;
}

}  // namespace

// Item uses this string both as the tag and as the object's name.
const char* PickupTag(PickupKind kind) {
    switch (kind) {
        case PickupKind::Key:
            return "Key";
        case PickupKind::Hat:
            return "Hat";
        case PickupKind::Fruit:
            return "Fruit";
        case PickupKind::Ball:
            return "Ball";
        case PickupKind::Umbrella:
            return "Umbrella";
        case PickupKind::Trophy:
            return "Trophy";
        case PickupKind::Dice:
            return "Dice";
        case PickupKind::Star:
            return "Star";
        case PickupKind::Mysterybox:
            return "Mysterybox";
        case PickupKind::Booster:
            return "Booster";
        case PickupKind::Magnet:
            return "Magnet";
        case PickupKind::CoinDoubler:
            return "CoinDoubler";
    }
    // Reached by a value that has no case above; a new kind needs one here and another in look.
    return "Untagged";
}

// Coin, Item and Letter take their colours from here instead of making materials per pickup; the
// halo's glass is the exception, made on each call. Yellow and flame are unlit, so shading does
// not darken them.
PickupKit::PickupKit()
    : gold_(Pickup({1.f, 0.80f, 0.12f})),
      goldDark_(Pickup({0.85f, 0.58f, 0.08f})),
      silver_(Pickup({0.85f, 0.87f, 0.92f})),
      keyBlue_(Pickup({0.45f, 0.8f, 1.f})),
      black_(Pickup({0.08f, 0.08f, 0.1f})),
      red_(Pickup({0.9f, 0.12f, 0.12f})),
      white_(Pickup({1.f, 1.f, 1.f})),
      green_(Pickup({0.25f, 0.7f, 0.2f})),
      brown_(Pickup({0.45f, 0.28f, 0.12f})),
      blue_(Pickup({0.15f, 0.4f, 0.95f})),
      yellow_(Unlit({1.f, 0.9f, 0.2f})),
      purple_(Pickup({0.5f, 0.2f, 0.75f})),
      orange_(Pickup({1.f, 0.55f, 0.1f})),
      flame_(Unlit({1.f, 0.6f, 0.1f})) {}

GameObject* PickupKit::Coin(GameObject* parent, Vector3 pos, float spinDelay) const {
    GameObject* coin = Empty("Coin", parent, pos);
    coin->tag = "Coin";
    coin->layer = ::run::kPickupLayer;
    // An upright capsule rather than a box: it looks the same to the physics world from every
    // angle, so a spinning coin never has to be re-sorted there.
    auto* reach = coin->AddComponent<engine::CapsuleCollider>();
    reach->setIsTrigger(true);
    // The trigger depends on the height above the road, so a coin in a raised row has to be
    // created under that row; moving it up or down later leaves the old reach in place.
    const auto [bottom, size] = Reach(RoadHeight(parent, pos));
    reach->setRadius(1.2f);
    reach->setHeight(size);
    reach->setCenter({0, bottom + size * 0.5f, 0});
    // One disc: coins are the most numerous thing on the track, so each is a single mesh.
    Disc("Face", coin, {0, 0, 0}, 1.4f, 0.2f, gold_);
    coin->AddComponent<RoatatCoinSet>()->_delay = spinDelay;
    coin->AddComponent<cointRotation>();
    return coin;
}

GameObject* PickupKit::CoinRow(GameObject* parent, Vector3 origin, int count, float spacing,
                               const std::vector<float>& heights) const {
    // Coins run from the origin towards +z. Heights are relative to the row; a list shorter than
    // count leaves the remaining coins at road height, and surplus entries are ignored. A count of
    // 0 gives an empty row.
    GameObject* row = Empty("CoinRow", parent, origin);
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        const float h = k < heights.size() ? heights[k] : kRoadCoinHeight;
        // The spin starts in a wave along the row.
        Coin(row, {0, h, spacing * static_cast<float>(i)}, std::fmod(0.12f * i, 1.f));
    }
    return row;
}

GameObject* PickupKit::WaterCoinRow(GameObject* parent, Vector3 origin, int count,
                                    float spacing) const {
    GameObject* row = CoinRow(parent, origin, count, spacing);
    GameObject* check = Empty("WaterCheck", row);
    check->layer = ::run::kCoinCheckLayer;
    // Distance from first to last coin, so count must be at least 1. Five coins 3 apart give 12:
    // the box is centred at z = 6 and 14 long, reaching one unit past the coin centres at both
    // ends. One coin gives length 0 and a box 2 long.
    const float length = spacing * static_cast<float>(count - 1);
    AddBox(check, true, {0, 0.5f, length * 0.5f}, {2.f, 3.f, length + 2.f});
    AddFrozenBody(check);
    check->AddComponent<CoinCheck>();
    return row;
}

std::vector<float> PickupKit::Arc(int count, float peak) {
    std::vector<float> h;
    for (int i = 0; i < count; ++i) {
        // Runs from 0 at the first coin to 1 at the last, so the sine lifts the middle and leaves
        // the ends at road height. Five coins with peak 5 get about 1.5, 3.97, 5, 3.97, 1.5. An
        // even count has no coin at the very top: four reach about 4.53. A single coin takes 0.5,
        // which avoids dividing by zero and puts it at the peak.
        const float t = count > 1 ? static_cast<float>(i) / static_cast<float>(count - 1) : 0.5f;
        h.push_back(kRoadCoinHeight + (peak - kRoadCoinHeight) * std::sin(kPi * t));
    }
    return h;
}

GameObject* PickupKit::Item(PickupKind kind, GameObject* parent, Vector3 pos) const {
    const char* tag = PickupTag(kind);
    GameObject* item = Empty(tag, parent, pos);
    item->tag = tag;
    item->layer = ::run::kPickupLayer;
    const bool powerUp = kind == PickupKind::Booster || kind == PickupKind::Magnet ||
                         kind == PickupKind::CoinDoubler;
    // Power-ups get the fixed height because their anchor, not pos, sets where they hang; the
    // other kinds are measured from the road. Power-ups are also wider to catch.
    AddReach(item, powerUp ? 3.4f : 2.8f, powerUp ? kPowerUpHeight : RoadHeight(parent, pos));
    GameObject* lookObj = Empty("Look", item);
    look(kind, lookObj);
    Spin(lookObj, powerUp ? 160.f : 110.f);
    return item;
}

GameObject* PickupKit::Letter(char letter, GameObject* parent, Vector3 pos) const {
    // The tag is the same for all letters, so the object's name is what tells one from another.
    GameObject* item = Empty(std::string(1, letter), parent, pos);
    item->tag = "alpha";
    item->layer = ::run::kPickupLayer;
    // The fixed height matters here: letters are created under a holder far below the road.
    // Measured from a parent at -50, the bottom would come out at 51.15 and the size negative.
    AddReach(item, 3.4f, kPowerUpHeight);
    GameObject* lookObj = Empty("Look", item);
    Block("Tile", lookObj, {0, 0, 0}, {1.5f, 1.5f, 0.3f}, blue_);
    // Wider but thinner than the tile, so it shows as a 0.1 border while the tile's faces at 0.15
    // stand clear of it; the marks at 0.17 sit just off those faces.
    Block("Rim", lookObj, {0, 0, 0}, {1.7f, 1.7f, 0.2f}, white_);
    // Readable from the approach (-z) and, turned round, from behind.
    for (float z : {-0.17f, 0.17f}) {
        GameObject* mark = Empty("Mark", lookObj, {0, 0, z});
        // Without the half turn the far mark would read mirrored from behind.
        if (z > 0) mark->transform().setLocalEulerAngles({0, 180, 0});
        auto* text = mark->AddComponent<engine::TextMesh>(std::string(1, letter));
        text->fontSize = 64;
        text->characterSize = 0.3f;
        text->bold = true;
        text->setColor({1.f, 0.95f, 0.3f});
    }
    halo(lookObj, {0.4f, 0.8f, 1.f});
    return item;
}

void PickupKit::halo(GameObject* lookObj, engine::Color c) const {
    // Changes the local copy only; the caller gives the hue and the halo sets its own
    // transparency.
    c.a = 0.28f;
    Shape(kSphere, "Halo", lookObj, {0, 0, 0}, {2.6f, 2.6f, 2.6f}, Glass(c));
}

// Draws around the origin of l, within about one unit each way. Parts that overlap differ slightly
// in size or depth, because surfaces in the same plane would flicker. Only the three power-ups get
// a halo here, which sets them apart from mission items.
void PickupKit::look(PickupKind kind, GameObject* l) const {
    switch (kind) {
        case PickupKind::Key:
            Disc("Bow", l, {0, 0.55f, 0}, 0.9f, 0.18f, keyBlue_);
            // No real hole: a black disc slightly thicker than the bow, so it shows on both faces.
            Disc("BowHole", l, {0, 0.55f, 0}, 0.4f, 0.22f, black_);
            Block("Shaft", l, {0, -0.25f, 0}, {0.2f, 1.3f, 0.18f}, keyBlue_);
            Block("Tooth", l, {0.22f, -0.65f, 0}, {0.3f, 0.16f, 0.18f}, keyBlue_);
            Block("Tooth", l, {0.18f, -0.85f, 0}, {0.22f, 0.14f, 0.18f}, keyBlue_);
            break;
        case PickupKind::Hat:
            Shape(kCylinder, "Brim", l, {0, -0.45f, 0}, {1.6f, 0.05f, 1.6f}, black_);
            // One unit tall, from -0.4 to 0.6, so it stands exactly on the brim's top; the band is
            // 0.03 wider to show around it.
            Shape(kCylinder, "Crown", l, {0, 0.1f, 0}, {0.95f, 0.5f, 0.95f}, black_);
            Shape(kCylinder, "Band", l, {0, -0.25f, 0}, {0.98f, 0.1f, 0.98f}, red_);
            break;
        case PickupKind::Fruit:
            Shape(kSphere, "Apple", l, {0, 0, 0}, {1.2f, 1.1f, 1.2f}, red_);
            Shape(kCylinder, "Stem", l, {0, 0.6f, 0}, {0.08f, 0.18f, 0.08f}, brown_);
            Shape(kSphere, "Leaf", l, {0.22f, 0.68f, 0}, {0.4f, 0.12f, 0.22f}, green_)
                ->transform()
                .setLocalEulerAngles({0, 0, 25});
            break;
        case PickupKind::Ball:
            Shape(kSphere, "Ball", l, {0, 0, 0}, {1.3f, 1.3f, 1.3f}, white_);
            // Three discs at right angles, 0.03 wider than the ball, so only their rims show as
            // stripes.
            Shape(kCylinder, "Band", l, {0, 0, 0}, {1.33f, 0.12f, 1.33f}, red_);
            Shape(kCylinder, "Band", l, {0, 0, 0}, {1.33f, 0.12f, 1.33f}, blue_)
                ->transform()
                .setLocalEulerAngles({90, 0, 0});
            Shape(kCylinder, "Band", l, {0, 0, 0}, {1.33f, 0.12f, 1.33f}, yellow_)
                ->transform()
                .setLocalEulerAngles({0, 0, 90});
            break;
        case PickupKind::Umbrella:
            // Each flattened sphere spans the full width, so four at 45 degree steps make eight
            // ribs, blue and white in turn. The width shrinks by 0.02 per step to keep their tops
            // from coinciding.
            for (int k = 0; k < 4; ++k)
                Shape(kSphere, "Canopy", l, {0, 0.45f, 0}, {1.9f - k * 0.02f, 0.7f, 0.5f},
                      k % 2 ? white_ : blue_)
                    ->transform()
                    .setLocalEulerAngles({0, k * 45.f, 0});
            Shape(kCylinder, "Stick", l, {0, -0.2f, 0}, {0.08f, 0.65f, 0.08f}, black_);
            Block("Hook", l, {0.12f, -0.85f, 0}, {0.3f, 0.08f, 0.08f}, black_);
            break;
        case PickupKind::Trophy:
            Shape(kCylinder, "Cup", l, {0, 0.35f, 0}, {0.9f, 0.35f, 0.9f}, gold_);
            Shape(kSphere, "Bowl", l, {0, 0.05f, 0}, {0.9f, 0.6f, 0.9f}, gold_);
            Shape(kCylinder, "Stem", l, {0, -0.35f, 0}, {0.2f, 0.25f, 0.2f}, gold_);
            Block("Base", l, {0, -0.65f, 0}, {0.8f, 0.2f, 0.8f}, black_);
            for (float s : {-1.f, 1.f})
                Block("Handle", l, {s * 0.55f, 0.4f, 0}, {0.18f, 0.45f, 0.12f}, goldDark_);
            break;
        case PickupKind::Dice: {
            Block("Die", l, {0, 0, 0}, {1.1f, 1.1f, 1.1f}, white_, {0, 0, 0});
            const float pips[5][2] = {
                {0, 0}, {-0.3f, -0.3f}, {0.3f, 0.3f}, {-0.3f, 0.3f}, {0.3f, -0.3f}};
            // Five pips on both z faces, sunk halfway into the surface at 0.55; the +x side gets a
            // single one.
            for (const auto& p : pips)
                for (float face : {-0.56f, 0.56f})
                    Shape(kSphere, "Pip", l, {p[0], p[1], face}, {0.2f, 0.2f, 0.06f}, black_);
            Shape(kSphere, "Pip", l, {0.56f, 0, 0}, {0.06f, 0.2f, 0.2f}, black_);
            break;
        }
        case PickupKind::Star:
            for (int k = 0; k < 5; ++k) {
                const float a = 72.f * static_cast<float>(k);
                const float r = a * kPi / 180.f;
                // The offset is the up direction turned by the same angle as the block, so each
                // point lies along its own ray: for k = 1 it sits at (-0.38, 0.12), tilted 72
                // degrees. The inner ends meet under the heart.
                Block("Point", l, {-std::sin(r) * 0.4f, std::cos(r) * 0.4f, 0}, {0.38f, 0.9f, 0.2f},
                      yellow_, {0, 0, a});
            }
            Shape(kSphere, "Heart", l, {0, 0, 0}, {0.6f, 0.6f, 0.25f}, yellow_);
            break;
        case PickupKind::Mysterybox: {
            Block("Box", l, {0, 0, 0}, {1.3f, 1.3f, 1.3f}, purple_);
            // Only the four edges running along x are trimmed.
            for (float y : {-0.64f, 0.64f})
                for (float z : {-0.64f, 0.64f})
                    Block("Edge", l, {0, y, z}, {1.36f, 0.12f, 0.12f}, gold_);
            for (float z : {-0.67f, 0.67f}) {
                GameObject* mark = Empty("Mark", l, {0, 0, z});
                if (z > 0) mark->transform().setLocalEulerAngles({0, 180, 0});
                auto* text = mark->AddComponent<engine::TextMesh>("?");
                text->fontSize = 64;
                text->characterSize = 0.25f;
                text->bold = true;
                text->setColor({1.f, 0.85f, 0.2f});
            }
            break;
        }
        case PickupKind::Booster:
            Shape(kCylinder, "Hull", l, {0, 0, 0}, {0.6f, 0.6f, 0.6f}, white_);
            Shape(kCylinder, "Stripe", l, {0, 0.2f, 0}, {0.62f, 0.1f, 0.62f}, red_);
            Shape(kSphere, "Nose", l, {0, 0.65f, 0}, {0.6f, 0.8f, 0.6f}, red_);
            // Each slab passes through the hull and sticks out 0.25 on both sides, so three at 60
            // degree steps look like six fins.
            for (int k = 0; k < 3; ++k)
                Block("Fin", l, {0, -0.5f, 0}, {0.08f, 0.45f, 1.1f}, red_, {0, k * 60.f, 0});
            Shape(kSphere, "Flame", l, {0, -0.9f, 0}, {0.35f, 0.6f, 0.35f}, flame_);
            halo(l, {1.f, 0.5f, 0.2f});
            break;
        case PickupKind::Magnet:
            for (float s : {-1.f, 1.f}) {
                Block("Arm", l, {s * 0.45f, 0.05f, 0}, {0.36f, 0.9f, 0.36f}, red_);
                Block("Pole", l, {s * 0.45f, 0.65f, 0}, {0.37f, 0.3f, 0.37f}, silver_);
            }
            // As wide as the arms' outer sides, 2 × (0.45 + 0.18) = 1.26, and overlapping their
            // lower ends, which closes the U.
            Block("Bend", l, {0, -0.5f, 0}, {1.26f, 0.36f, 0.36f}, red_);
            halo(l, {1.f, 0.3f, 0.3f});
            break;
        case PickupKind::CoinDoubler: {
            Disc("CoinA", l, {-0.3f, 0.1f, 0.05f}, 1.1f, 0.14f, gold_);
            Disc("CoinB", l, {0.3f, -0.1f, -0.05f}, 1.1f, 0.14f, goldDark_);
            // In front of the nearer coin's face at -0.12, and readable from the approach side
            // only.
            GameObject* mark = Empty("Mark", l, {0, 0, -0.2f});
            auto* text = mark->AddComponent<engine::TextMesh>("x2");
            text->fontSize = 64;
            text->characterSize = 0.22f;
            text->bold = true;
            text->setColor({1.f, 1.f, 1.f});
            halo(l, {1.f, 0.85f, 0.2f});
            break;
        }
    }
}

}  // namespace scenes::run
