/*
 * Builds the hazards, triggers and launchers of the track as small trees of game objects. In most
 * of them the root carries the tag, layer, collider and behaviour while its children are only the
 * look; the kicker and the door put colliders on children as well. The jump and roll hazards fix
 * their own trigger volume and then let the theme's callback dress it, and the moving barrier is a
 * jump hazard with a mover added. Nothing is remembered between calls, so the builders can be used
 * in any order. Many sizes here must agree with each other, since looks and colliders are set
 * separately.
 */
#include "scenes/run/TrackFeatures.h"

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/TextMesh.h"
#include "run/Lanes.h"
#include "run/Layers.h"
#include "run/trackobjects/DoorObj.h"
#include "run/trackobjects/MovingObstacle.h"
#include "run/trackobjects/Obstacle.h"
#include "run/trackobjects/jumpingObject.h"
#include "scenes/run/SegmentLayout.h"
#include "scenes/run/Surfaces.h"

namespace scenes::run {

namespace {

using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using ::run::kLaneX;

constexpr float kPi = 3.14159265f;
// Track triggers, door sensors and the finish reach from the road to well above a booster flight
// (40 up), so no jump, however high, passes over one.
constexpr float kTriggerHeight = 64.f;
// Track triggers stand at the runner's standing height (a restore point there puts the runner on
// the road), so their box is lowered to meet the road.
const Vector3 kTrackTriggerCenter{0, kTriggerHeight * 0.5f - kStandHeight - 0.5f, 0};

// Yellow and black warning stripes along x.
void WarningStripes(GameObject* parent, Vector3 center, float width, float depth) {
    // The 0.01 taken off the limit keeps rounding from adding a stripe past the end. A width of 6
    // gives stripes starting at -3, -1.5, 0 and 1.5; the next would start at 3 and is refused.
    const auto yellow = Hazard({1.f, 0.82f, 0.1f}), black = Hazard({0.08f, 0.08f, 0.08f});
    int k = 0;
    for (float x = -width * 0.5f; x < width * 0.5f - 0.01f; x += 1.5f, ++k)
        Block("Stripe", parent, {center.x + x + 0.75f, center.y, center.z}, {1.5f, 0.04f, depth},
              k % 2 ? black : yellow);
}

}  // namespace

GameObject* BuildTrackTrigger(const std::string& name, const std::string& tag, GameObject* parent,
                              float z, float depth) {
    // The object's height and the lowered box centre cancel out kStandHeight: the box is centred
    // at 31.5 above the road and spans -0.5 to 63.5. It sticks out half a unit past each edge of
    // the road.
    return TriggerBox(name, tag, parent, {0, kStandHeight, z},
                      {kRoadWidth + 1.f, kTriggerHeight, depth}, kTrackTriggerCenter);
}

GameObject* BuildJumpHazard(const ThemeStyle& style, GameObject* parent, Vector3 position,
                            float width) {
    GameObject* h = Empty("Obstacle", parent, position);
    h->tag = "Obstacle";
    // The box stands on `position`, from 0 to 2.2, so `position` should lie on the road's surface.
    // The same width goes to the box and to the theme's look, which keeps the two in step.
    AddBox(h, true, {0, 1.1f, 0}, {width, 2.2f, 1.2f});
    // The callback is run without a check, so each theme must have set it.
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
    // The look has no say in what is hit. Neon's lower arch starts at 2.05, for example, while the
    // trigger above it in this function starts at 0, so restyling a bar leaves the rules
    // unchanged.
    style.rollLook(h, width);
    return h;
}

GameObject* BuildCrate(GameObject* parent, Vector3 pos) {
    GameObject* crate = Empty("Box005", parent, pos);
    crate->layer = ::run::kGroundLayer;
    constexpr float kHeight = 4.6f, kDepth = 3.f;
    // Unlike the hazards above, this box is solid, not a trigger. It stands on `pos` and covers
    // the whole stack of four crates.
    AddBox(crate, false, {0, kHeight * 0.5f, 0}, {kCrateWidth, kHeight, kDepth});
    // Boards across each crate's face; the frame is one board wide.
    const auto wood = Textured(Hazard({0.70f, 0.48f, 0.24f}), Surface::Planks, {1, 1});
    const auto frame = Textured(Hazard({0.45f, 0.28f, 0.12f}), Surface::Planks, {1, 0.25f});
    // A quarter of the width is the offset of each column's centre: 2 for a width of 8. The crates
    // are 3.9 wide, which leaves a 0.1 gap between the columns.
    const float half = kCrateWidth * 0.25f;
    for (float x : {-half, half})
        for (int level = 0; level < 2; ++level) {
            // Levels are 2.3 apart, with centres at 1.15 and 3.45. Each crate is 2.25 high, so the
            // upper one ends at 4.575, just inside the 4.6 high box.
            const float y = 1.15f + level * 2.3f;
            Block("Crate", crate, {x, y, 0}, {kCrateWidth * 0.5f - 0.1f, 2.25f, kDepth}, wood);
            // A frame and a cross brace on the face the runner sees.
            Block("Frame", crate, {x, y + 1.f, -kDepth * 0.5f - 0.03f}, {3.9f, 0.25f, 0.06f},
                  frame);
            // The 3.9 here and the brace's 4.3 are written for a kCrateWidth of 8; if that
            // constant changes, they have to change with it.
            Block("Frame", crate, {x, y - 1.f, -kDepth * 0.5f - 0.03f}, {3.9f, 0.25f, 0.06f},
                  frame);
            // The brace lies 0.01 further out than the frame, so that their faces don't flicker
            // where they overlap. Its slant flips from one level to the next.
            Block("Brace", crate, {x, y, -kDepth * 0.5f - 0.04f}, {4.3f, 0.3f, 0.06f}, frame,
                  {0, 0, level % 2 ? 28.f : -28.f});
        }
    return crate;
}

GameObject* BuildKicker(GameObject* parent, float laneX, float topZ) {
    GameObject* ramp = Empty("Kicker", parent, {laneX, 0, topZ});
    // A rise of 2.5 over 12 gives an angle of about 11.8 degrees and a slope about 12.26 long, a
    // little more than its length along the road.
    const float theta = std::atan2(kKickerHeight, kKickerLength);
    const float slopeLength = std::hypot(kKickerLength, kKickerHeight);
    constexpr float kThickness = 1.f, kWidth = 9.f;
    // The root stands under the slope's top edge, so the ramp extends toward negative z and the
    // middle of its surface is at y 1.25, z -6.
    const Vector3 topCenter{0, kKickerHeight * 0.5f, -kKickerLength * 0.5f};
    const Vector3 normal{0, std::cos(theta), -std::sin(theta)};
    // The block is placed by its centre, so it is sunk by half its thickness along the normal.
    // That puts its upper face, not its middle, on the line from the road to the top edge. The
    // negative angle raises the far end.
    GameObject* slope = Block("RampSlope", ramp, topCenter - normal * (kThickness * 0.5f),
                              {kWidth, kThickness, slopeLength}, Hazard({0.95f, 0.55f, 0.15f}),
                              {-theta * 180.f / kPi, 0, 0});
    // The tag and layer go on the slope and not on the root, because the solid collider is on the
    // slope.
    slope->tag = "Ground";
    slope->layer = ::run::kGroundLayer;
    AddBox(slope, false);
    // The stand under its top edge and arrows up the slope (looks only).
    Block("Stand", ramp, {0, (kKickerHeight - 0.8f) * 0.5f, -1.2f},
          {kWidth - 0.4f, kKickerHeight - 0.8f, 2.f}, Hazard({0.35f, 0.35f, 0.4f}));
    for (int k = 0; k < 3; ++k) {
        // t is the fraction of the way up: 0.2, 0.5 and 0.8. At 0.5 the arrow lies at y 1.3, z -6,
        // which is 0.05 above the surface so that it isn't hidden in it.
        const float t = 0.2f + 0.3f * k;
        const Vector3 at{0, kKickerHeight * t + 0.05f, -kKickerLength * (1.f - t)};
        for (float s : {-1.f, 1.f})
            Block("Chevron", ramp, at + Vector3{s * 0.9f, 0, 0}, {2.2f, 0.06f, 0.5f},
                  Unlit({1.f, 1.f, 1.f}), {-theta * 180.f / kPi, s * 35.f, 0});
    }
    // The runner's contact: the ramp's foot.
    TriggerBox("RampFoot", "Ramp", ramp, {0, 2.f, -kKickerLength}, {kWidth, 4.f, 1.5f});
    return ramp;
}

GameObject* BuildSpring(GameObject* parent, Vector3 pos) {
    GameObject* spring =
        TriggerBox("SpringObject", "Untagged", parent, pos, {6.f, 3.f, 2.f}, {0, 1.5f, 0});
    const auto coil = Hazard({0.8f, 0.82f, 0.86f}), pad = Hazard({0.95f, 0.15f, 0.2f});
    Block("Base", spring, {0, 0.1f, 0}, {5.f, 0.2f, 3.f}, Hazard({0.25f, 0.25f, 0.28f}));
    // The coils sit at 0.3, 0.52 and 0.74 and narrow from 2.2 to 2.0, all below the pad, whose
    // underside is at 0.88.
    for (int k = 0; k < 3; ++k)
        Shape(PrimitiveType::Cylinder, "Coil", spring, {0, 0.3f + k * 0.22f, 0},
              {2.2f - k * 0.1f, 0.06f, 2.2f - k * 0.1f}, coil);
    Shape(PrimitiveType::Cylinder, "Pad", spring, {0, 1.f, 0}, {3.6f, 0.12f, 2.6f}, pad);
    // The pad's top is at 1.12 and the arrow's underside at 1.125, so the arrow just clears it; a
    // thicker pad would swallow it.
    Block("Arrow", spring, {0, 1.15f, 0}, {0.5f, 0.05f, 1.6f}, Unlit({1.f, 0.9f, 0.2f}));
    for (float s : {-1.f, 1.f})
        Block("ArrowHead", spring, {s * 0.35f, 1.15f, 0.6f}, {0.3f, 0.05f, 0.9f},
              Unlit({1.f, 0.9f, 0.2f}), {0, s * 40.f, 0});
    return spring;
}

// z is the near edge of the gap, while the root sits in its middle. The trigger spans y -4.8 to
// 1.2.
GameObject* BuildPit(GameObject* parent, float z, const ThemeStyle& style) {
    // Reaching a little above the road: a runner on foot meets it (and so does the autoplay
    // bot's look down the lane), a jumping one passes over it.
    GameObject* pit = TriggerBox("MyFloor", "Untagged", parent, {0, 0, z + kPitLength * 0.5f},
                                 {kRoadWidth, 6.f, kPitLength}, {0, -1.8f, 0});
    Block("Chasm", pit, {0, -6.f, 0}, {kRoadWidth, 0.2f, kPitLength},
          Hazard({0.03f, 0.03f, 0.05f}));
    // The walls are moved in by half their thickness, so their outer faces are flush with the two
    // ends of the gap.
    for (float s : {-1.f, 1.f})
        Block("Wall", pit, {0, -3.f, s * (kPitLength * 0.5f - 0.1f)}, {kRoadWidth, 6.f, 0.2f},
              style.verge);
    // The stripes are 1.2 deep and centred 0.6 before the gap, so they end exactly at its near
    // edge.
    WarningStripes(pit, {0, 0.02f, -kPitLength * 0.5f - 0.6f}, kRoadWidth, 1.2f);
    return pit;
}

GameObject* BuildDeepWater(GameObject* parent, float laneX, float z0, float z1) {
    // z1 must be greater than z0, or the length is zero or negative. The trigger spans y -6 to
    // kWaterTop, whose value of 1.2 gives a height of 7.2 centred at -2.4.
    const float length = z1 - z0;
    GameObject* water =
        TriggerBox("DeepWater", "Fluid", parent, {laneX, 0, (z0 + z1) * 0.5f},
                   {::run::kLaneWidth, kWaterTop + 6.f, length}, {0, (kWaterTop - 6.f) * 0.5f, 0});
    water->layer = ::run::kWaterLayer;
    // The visible surface lies below the road, with its top at -0.3; only the trigger reaches
    // above it.
    Block("Surface", water, {0, -0.35f, 0}, {::run::kLaneWidth, 0.1f, length},
          Glass({0.15f, 0.5f, 0.95f, 0.75f}));
    Block("Depth", water, {0, -4.f, 0}, {::run::kLaneWidth, 0.2f, length},
          Hazard({0.05f, 0.2f, 0.45f}));
    return water;
}

GameObject* BuildDoor(GameObject* parent, float z, bool autoClose, const ThemeStyle& style) {
    GameObject* door = Empty("Door", parent, {0, 0, z});
    const auto red = Hazard({0.9f, 0.12f, 0.12f}), white = Hazard({1.f, 1.f, 1.f});
    // Each arm is half the road long, so the two leaves meet at x = 0 when closed and leave no
    // lane open.
    constexpr float kHinge = 1.1f, kArmLength = kRoadHalfWidth;
    // Leaf 0 lies along -x from the right verge and rises at -90; leaf 1 mirrors it.
    for (float side : {1.f, -1.f}) {
        GameObject* leaf =
            Empty(side > 0 ? "LeafRight" : "LeafLeft", door, {side * kRoadHalfWidth, kHinge, 0});
        leaf->tag = "Obstacle";
        // The leaf's origin is its hinge, so the box is shifted by half an arm toward the middle
        // and swings with the leaf. Around the hinge height of 1.1 it covers 0 to 2.2 while
        // closed, the same height as a jump hazard.
        AddBox(leaf, true, {-side * kArmLength * 0.5f, 0, 0}, {kArmLength, 2.2f, 1.f});
        int k = 0;
        for (float d = 0.f; d < kArmLength - 0.1f; d += 1.5f, ++k)
            Block("Arm", leaf, {-side * (d + 0.75f), 0.3f, 0}, {1.5f, 0.7f, 0.5f},
                  k % 2 ? white : red);
        Block("Foot", leaf, {-side * (kArmLength - 0.3f), -0.55f, 0}, {0.3f, 1.1f, 0.3f},
              style.edge);
    }
    // Both sensors get the same DoorObj settings; here they differ only in name and position.
    // Their boxes span y -0.5 to 63.5.
    auto sensor = [&](const char* name, float at) {
        GameObject* s =
            TriggerBox(name, "Untagged", door, {0, 0, at}, {kRoadWidth + 1.f, kTriggerHeight, 2.f},
                       {0, kTriggerHeight * 0.5f - 0.5f, 0});
        s->layer = ::run::kDoorSensorLayer;
        auto* d = s->AddComponent<DoorObj>();
        d->AutoClose = autoClose;
        d->TimeToOpen = 1.2f;
        d->CloseDelay = 2.f;
    };
    // Offsets are relative to the door: for a door at z = 100 the opener stands at 40 and the
    // closer at 115.
    sensor("DOpener", -kDoorOpenerLead);
    sensor("DCloser", 15.f);
    for (float side : {1.f, -1.f}) {
        Shape(PrimitiveType::Cylinder, "Post", door, {side * (kRoadHalfWidth + 0.8f), 2.5f, 0},
              {1.f, 2.5f, 1.f}, style.edge);
        Shape(PrimitiveType::Sphere, "Lamp", door, {side * (kRoadHalfWidth + 0.8f), 5.3f, 0},
              {0.8f, 0.8f, 0.8f}, Unlit({1.f, 0.3f, 0.2f}));
    }
    return door;
}

GameObject* BuildFish(GameObject* parent, Vector3 pos, bool toLeft, float delay) {
    GameObject* fish = Empty("Fish", parent, pos);
    fish->tag = "Obstacle";
    fish->AddComponent<engine::SphereCollider>()->setIsTrigger(true);
    // Rotation is frozen on the body, so the tilt given to the Look child below stays as it is
    // set.
    auto* rb = fish->AddComponent<engine::Rigidbody>();
    rb->setMass(1.f);
    rb->setFreezeRotation(true);
    auto* leap = fish->AddComponent<jumpingObject>();
    leap->ToLeft = toLeft;
    leap->delay = delay;
    // The fish is mirrored through this sign and not through a negative scale: tail, eye and tilt
    // all use it, so a new part that isn't centred needs it too.
    const float dir = toLeft ? -1.f : 1.f;
    const auto scales = Hazard({1.f, 0.5f, 0.15f}), fin = Hazard({0.95f, 0.8f, 0.2f});
    GameObject* look = Empty("Look", fish);
    look->transform().setLocalEulerAngles({0, 0, dir * 35.f});  // nose up along the leap
    Shape(PrimitiveType::Sphere, "Body", look, {0, 0, 0}, {1.8f, 0.9f, 0.7f}, scales);
    Block("Tail", look, {-dir * 1.05f, 0, 0}, {0.5f, 0.8f, 0.1f}, fin, {0, 0, 45});
    Block("Fin", look, {0, 0.45f, 0}, {0.6f, 0.3f, 0.08f}, fin);
    Shape(PrimitiveType::Sphere, "Eye", look, {dir * 0.6f, 0.12f, -0.3f}, {0.16f, 0.16f, 0.1f},
          Hazard({0.02f, 0.02f, 0.02f}));
    return fish;
}

GameObject* BuildMovingBarrier(const ThemeStyle& style, GameObject* parent, float z, float speed,
                               int startLane) {
    // The waypoints are siblings of the barrier. As its children they would move along with it and
    // it could never reach them.
    GameObject* a = Empty("Waypoint", parent, {kLaneX[0], 0, z});
    GameObject* b = Empty("Waypoint", parent, {kLaneX[2], 0, z});
    // startLane indexes kLaneX unchecked and must be 0, 1 or 2.
    GameObject* barrier = BuildJumpHazard(style, parent, {kLaneX[startLane], 0, z}, 9.f);
    barrier->name = "MovingBarrier";
    auto* mover = barrier->AddComponent<MovingObstacle>();
    // The list starts with a waypoint the barrier isn't already standing on: from lane 0 that is
    // b, in lane 2; from the other lanes it is a, in lane 0.
    mover->waypoints = startLane == 0 ? std::vector<engine::Ref<GameObject>>{b, a}
                                      : std::vector<engine::Ref<GameObject>>{a, b};
    mover->loop = true;
    mover->speed = speed;
    return barrier;
}

GameObject* BuildRoamerZone(GameObject* parent, float z0, float z1) {
    // Under the road's surface: it meets the roaming obstacle's trigger, which reaches down into
    // the road, and nothing that looks along or down at the road ever meets it.
    GameObject* zone = TriggerBox("RoamerZone", "Wood", parent, {0, -0.8f, (z0 + z1) * 0.5f},
                                  {kRoadWidth, 1.2f, z1 - z0});
    // The zone spans y -1.4 to -0.2 and the roaming obstacle's trigger starts at -0.6, so they
    // share a band of 0.4. Changing the height of either must keep that overlap.
    zone->layer = ::run::kRoamerZoneLayer;
    return zone;
}

GameObject* BuildRoamingObstacle(Vector3 pos) {
    GameObject* roamer = Empty("RoamingObstacle", nullptr, pos);
    roamer->tag = "Obstacle";
    roamer->layer = ::run::kRoamerLayer;
    // From 0.6 under the road (where the "Wood" zones lie) to 2.2 above it.
    AddBox(roamer, true, {0, 0.8f, 0}, {8.f, 2.8f, 2.f});
    AddFrozenBody(roamer);
    auto* behaviour = roamer->AddComponent<Obstacle>();
    // Listed from lane 2 down to lane 0, the reverse of the lane numbers: index 0 holds kLaneX[2].
    behaviour->coinPos = {kLaneX[2], kLaneX[1], kLaneX[0]};
    const auto wood = Textured(Hazard({0.6f, 0.32f, 0.15f}), Surface::Grain, {3, 1});
    const auto hoop = Hazard({0.3f, 0.3f, 0.33f});
    const auto band = Hazard({0.95f, 0.2f, 0.15f});
    GameObject* barrel =
        Shape(PrimitiveType::Cylinder, "Barrel", roamer, {0, 1.1f, 0}, {2.2f, 3.8f, 2.2f}, wood);
    // A cylinder stands along y, so it is turned to lie across the lane. It is then 7.6 long,
    // within the 8 wide trigger, and with a diameter of 2.2 centred at 1.1 it touches the road.
    barrel->transform().setLocalEulerAngles({0, 0, 90});
    // The hoops are 0.1 wider than the barrel so that they show around it. Comparing floats with
    // == works here because x takes exactly the values in this list.
    for (float x : {-3.f, -1.f, 1.f, 3.f})
        Shape(PrimitiveType::Cylinder, "Hoop", roamer, {x, 1.1f, 0}, {2.3f, 0.12f, 2.3f},
              x == -1.f || x == 1.f ? band : hoop)
            ->transform()
            .setLocalEulerAngles({0, 0, 90});
    return roamer;
}

GameObject* BuildFinish(float z) {
    GameObject* finish =
        TriggerBox("Finish", "TheEnd", nullptr, {0, 0, z}, {kRoadWidth + 1.f, kTriggerHeight, 3.f},
                   {0, kTriggerHeight * 0.5f - 1.f, 0});
    const auto post = Hazard({0.9f, 0.9f, 0.92f});
    const auto black = Hazard({0.08f, 0.08f, 0.08f}), white = Hazard({1.f, 1.f, 1.f});
    for (float side : {-1.f, 1.f})
        Shape(PrimitiveType::Cylinder, "Post", finish, {side * (kRoadHalfWidth + 1.f), 6.f, 0},
              {1.2f, 6.f, 1.2f}, post);
    for (int i = 0; i < 12; ++i)
        for (int row = 0; row < 2; ++row) {
            // Twelve tiles of 3 centred from -16.5 to 16.5 cover x from -18 to 18 without gaps.
            const float x = -16.5f + i * 3.f;
            Block("Banner", finish, {x, 9.5f + row * 1.2f, 0}, {3.f, 1.2f, 0.4f},
                  (i + row) % 2 ? black : white);
            // The two rows together span z -1.5 to 1.5, the same depth as the trigger. The colours
            // are swapped against the banner's, where an odd i + row is black.
            Block("Line", finish, {x, 0.02f, row * 1.5f - 0.75f}, {3.f, 0.02f, 1.5f},
                  (i + row) % 2 ? white : black);
        }
    GameObject* label = Empty("FinishText", finish, {0, 12.6f, -0.3f});
    auto* text = label->AddComponent<engine::TextMesh>("FINISH");
    text->fontSize = 64;
    text->characterSize = 0.35f;
    text->bold = true;
    return finish;
}

}  // namespace scenes::run
