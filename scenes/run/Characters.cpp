/*
 * Builds the playable characters and their showcase versions from primitive shapes. A number picks
 * a row in kLooks and, by the same index, an entry in kGear; BuildFigure turns these into limbs,
 * head, hat and gear and gives the joints to a PoseDriver. BuildCharacter puts that figure on a
 * body with colliders, a rigid body, the lane follower and two disabled behaviours, while
 * BuildShowcaseFigure makes just the animated model. RegisterCharacterTemplates registers a
 * factory for each full character under its name.
 */
#include "scenes/run/Characters.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "race/Opponent.h"
#include "run/Layers.h"
#include "run/PoseDriver.h"
#include "run/runner/PlyerMStright.h"
#include "run/runner/Tuning.h"
#include "run/track/LaneFollower.h"
#include "run/trackobjects/KillObjTrigger.h"
#include "scenes/media/SoundEffects.h"
#include "scenes/run/Build.h"
#include "scenes/run/SegmentLayout.h"

namespace scenes::run {

namespace {

using engine::Color;
using engine::GameObject;
using engine::PrimitiveType;
using engine::Vector3;
using ::run::PoseDriver;
using ::run::track::LaneFollower;

constexpr float kFigureCentre = 0.9f;  // above the feet

// A new value needs its own case in AddHeadwear, which has no default, and a look at the eye test
// in BuildFigure if the hat hides or replaces the eyes.
enum class Headwear {
    Cap,
    Headband,
    Antenna,
    Tricorn,
    SpaceHelmet,
    ChefHat,
    CowboyHat,
    WizardHat,
    KnightHelmet,
    Afro,
    Antennae
};

// What the character carries on its back or wears over the body: seen from behind (the run's
// camera), it is most of what sets one silhouette apart from another.
enum class Gear {
    Backpack,
    Sash,
    Exhaust,
    Sword,
    AirTank,
    Apron,
    Lasso,
    Cape,
    ShieldCape,
    BowTie,
    None
};

// Rows are filled by position, and the five colours share one type, so a swapped pair compiles and
// just paints the wrong part. Shirt and pants colours also paint some hats and gear, for example
// the knight's helmet and the robot's exhaust pipes.
struct Look {
    const char* name;
    Color skin, shirt, pants, shoes, accent;
    float height;  // overall scale of the figure
    float width;   // shoulders and hips
    float head;    // head diameter
    bool boxHead;
    Headwear hat;
};

// Row n - 1 is character n, so the order matters: names like Player3 refer to it. A new character
// needs a row here, an entry at the same index in kGear and a higher kCharacterCount. A row
// missing at the end would be zero-filled, with a null name.
const std::array<Look, kCharacterCount> kLooks{{
    {"Runner",
     {0.96f, 0.78f, 0.62f},
     {0.85f, 0.15f, 0.15f},
     {0.20f, 0.30f, 0.65f},
     {0.95f, 0.95f, 0.95f},
     {0.85f, 0.15f, 0.15f},
     1.f,
     1.f,
     0.62f,
     false,
     Headwear::Cap},
    {"Ninja",
     {0.90f, 0.72f, 0.56f},
     {0.10f, 0.10f, 0.12f},
     {0.10f, 0.10f, 0.12f},
     {0.15f, 0.15f, 0.15f},
     {0.85f, 0.10f, 0.10f},
     0.96f,
     0.9f,
     0.6f,
     false,
     Headwear::Headband},
    {"Robot",
     {0.70f, 0.72f, 0.76f},
     {0.55f, 0.58f, 0.62f},
     {0.40f, 0.42f, 0.46f},
     {0.25f, 0.25f, 0.28f},
     {0.10f, 0.90f, 1.00f},
     1.08f,
     1.2f,
     0.7f,
     true,
     Headwear::Antenna},
    {"Pirate",
     {0.92f, 0.74f, 0.58f},
     {0.95f, 0.95f, 0.90f},
     {0.25f, 0.18f, 0.12f},
     {0.12f, 0.08f, 0.05f},
     {0.80f, 0.12f, 0.12f},
     1.02f,
     1.05f,
     0.64f,
     false,
     Headwear::Tricorn},
    {"Astronaut",
     {0.95f, 0.80f, 0.66f},
     {0.96f, 0.96f, 0.98f},
     {0.90f, 0.90f, 0.93f},
     {0.35f, 0.35f, 0.40f},
     {0.95f, 0.55f, 0.10f},
     1.05f,
     1.2f,
     0.62f,
     false,
     Headwear::SpaceHelmet},
    {"Chef",
     {0.96f, 0.80f, 0.66f},
     {1.00f, 1.00f, 1.00f},
     {0.15f, 0.15f, 0.18f},
     {0.12f, 0.12f, 0.12f},
     {0.90f, 0.20f, 0.20f},
     0.94f,
     1.15f,
     0.66f,
     false,
     Headwear::ChefHat},
    {"Cowboy",
     {0.88f, 0.68f, 0.52f},
     {0.55f, 0.35f, 0.18f},
     {0.25f, 0.35f, 0.60f},
     {0.40f, 0.25f, 0.12f},
     {0.80f, 0.65f, 0.35f},
     1.1f,
     1.0f,
     0.6f,
     false,
     Headwear::CowboyHat},
    {"Wizard",
     {0.95f, 0.82f, 0.70f},
     {0.42f, 0.20f, 0.62f},
     {0.35f, 0.16f, 0.52f},
     {0.25f, 0.12f, 0.35f},
     {0.98f, 0.85f, 0.25f},
     1.0f,
     0.95f,
     0.62f,
     false,
     Headwear::WizardHat},
    {"Knight",
     {0.92f, 0.76f, 0.60f},
     {0.72f, 0.74f, 0.78f},
     {0.55f, 0.57f, 0.62f},
     {0.35f, 0.36f, 0.40f},
     {0.85f, 0.10f, 0.15f},
     1.12f,
     1.25f,
     0.66f,
     true,
     Headwear::KnightHelmet},
    {"Clown",
     {1.00f, 0.92f, 0.88f},
     {0.20f, 0.75f, 0.30f},
     {0.95f, 0.80f, 0.15f},
     {0.90f, 0.15f, 0.20f},
     {0.98f, 0.45f, 0.10f},
     0.92f,
     1.1f,
     0.7f,
     false,
     Headwear::Afro},
    {"Alien",
     {0.45f, 0.85f, 0.35f},
     {0.25f, 0.25f, 0.55f},
     {0.20f, 0.20f, 0.45f},
     {0.15f, 0.15f, 0.30f},
     {0.95f, 0.30f, 0.90f},
     0.88f,
     0.85f,
     0.85f,
     false,
     Headwear::Antennae},
}};

// Matched to kLooks by index alone. An entry missing at the end would still compile and become
// Backpack, the enum's first value.
const std::array<Gear, kCharacterCount> kGear{
    Gear::Backpack, Gear::Sash, Gear::Exhaust,    Gear::Sword,  Gear::AirTank, Gear::Apron,
    Gear::Lasso,    Gear::Cape, Gear::ShieldCape, Gear::BowTie, Gear::None};

namespace tuning = ::run::runner::tuning;

// The body stands on the road at the height its ground ray is measured for.
static_assert(kStandHeight + tuning::kRestingBodyY - tuning::kBodyPivotHeight < 1e-4f &&
              tuning::kBodyPivotHeight - kStandHeight - tuning::kRestingBodyY < 1e-4f);
// The ground ray must be longer than the pivot is high, or a standing runner's ray would end
// before the road.
static_assert(tuning::kBodyPivotHeight < tuning::kGroundRayLength);

// The local y, in the standing body, of a point `height` above the road.
constexpr float AboveRoad(float height) {
    return height - tuning::kBodyPivotHeight;
}

const Look& LookOf(int number) {
    // Clamping gives each number a row: 0 or less yields the first look, and too large a number
    // the last. The result refers into kLooks itself, which BuildFigure depends on.
    return kLooks[static_cast<std::size_t>(std::clamp(number, 1, kCharacterCount) - 1)];
}

// A limb hanging from its pivot (the joint): rotating the pivot swings it.
GameObject* Limb(const char* name, GameObject* parent, Vector3 joint, Vector3 size,
                 const MaterialPtr& mat, const MaterialPtr& end, float endSize) {
    GameObject* pivot = Empty(name, parent, joint);
    // The block's centre is half its length below the joint, so its top stays at the joint while
    // it swings. A leg 0.85 long is centred at -0.425 and ends at -0.85.
    Block("Segment", pivot, {0, -size.y * 0.5f, 0}, size, mat);
    // The ball is flattened and lengthened into a shoe or hand: 0.36 gives 0.36 wide, 0.288 high
    // and 0.432 long. The test compares material pointers and not colours; a separate end material
    // moves the ball slightly forward.
    Shape(PrimitiveType::Sphere, "End", pivot, {0, -size.y, end == mat ? 0.f : 0.05f},
          {endSize, endSize * 0.8f, endSize * 1.2f}, end);
    return pivot;
}

// The head passed in is the face node at the skull's centre, s is the skull's diameter and top its
// crown. Sizes multiplied by s follow the head, while plain numbers stay the same whatever the
// look. A cylinder or capsule is 2 high before scaling, so its vertical scale is half its height.
void AddHeadwear(GameObject* head, const Look& l, float s) {
    const auto accent = Lit(l.accent);
    const float top = s * 0.5f;
    switch (l.hat) {
        case Headwear::Cap:
            Shape(PrimitiveType::Sphere, "Cap", head, {0, top * 0.55f, 0},
                  {s * 1.02f, s * 0.6f, s * 1.02f}, accent);
            Block("Brim", head, {0, top * 0.45f, s * 0.55f}, {s * 0.7f, 0.06f, s * 0.45f}, accent);
            break;
        case Headwear::Headband:
            Shape(PrimitiveType::Cylinder, "Band", head, {0, top * 0.3f, 0},
                  {s * 1.04f, 0.06f, s * 1.04f}, accent);
            Block("Tail", head, {0.1f, top * 0.3f, -s * 0.6f}, {0.12f, 0.1f, 0.5f}, accent,
                  {0, 20, 0});
            Block("Mask", head, {0, -top * 0.2f, s * 0.45f}, {s * 0.9f, s * 0.35f, 0.1f},
                  Lit(l.shirt));
            break;
        case Headwear::Antenna:
            Shape(PrimitiveType::Cylinder, "Antenna", head, {0, top + 0.3f, 0},
                  {0.06f, 0.3f, 0.06f}, Lit(l.pants));
            Shape(PrimitiveType::Sphere, "Tip", head, {0, top + 0.65f, 0}, {0.18f, 0.18f, 0.18f},
                  Unlit({1, 0.2f, 0.2f}));
            // On the robot's 0.7 cube the eyes sit at x = -0.21 and 0.21 and z = 0.357, just ahead
            // of the face at 0.35, so that they are not buried in it.
            for (float x : {-0.15f, 0.15f})
                Block("Eye", head, {x * s * 2.f, 0.05f, s * 0.51f}, {0.14f, 0.08f, 0.02f},
                      Unlit(l.accent));
            break;
        case Headwear::Tricorn:
            // Turned by 45 degrees, the square hat points a corner forward. That corner lies about
            // 0.778 s from the centre, which matches the skull's place at 0.78 s.
            Block("Hat", head, {0, top * 0.75f, 0}, {s * 1.1f, s * 0.3f, s * 1.1f},
                  Lit({0.08f, 0.08f, 0.08f}), {0, 45, 0});
            Block("Skull", head, {0, top * 0.75f, s * 0.78f}, {0.14f, 0.14f, 0.02f},
                  Lit({1, 1, 1}));
            Block("Patch", head, {s * 0.2f, 0.05f, s * 0.5f}, {0.16f, 0.14f, 0.03f},
                  Lit({0.05f, 0.05f, 0.05f}));
            break;
        case Headwear::SpaceHelmet:
            Shape(PrimitiveType::Sphere, "Helmet", head, {0, 0, 0},
                  {s * 1.45f, s * 1.45f, s * 1.45f}, Glass({0.7f, 0.85f, 1.f, 0.35f}));
            Block("Visor", head, {0, 0.04f, s * 0.55f}, {s * 0.8f, s * 0.35f, 0.05f},
                  Lit({0.1f, 0.1f, 0.2f}));
            break;
        case Headwear::ChefHat:
            Shape(PrimitiveType::Cylinder, "Toque", head, {0, top + 0.25f, 0},
                  {s * 0.8f, 0.3f, s * 0.8f}, Lit({1, 1, 1}));
            Shape(PrimitiveType::Sphere, "Puff", head, {0, top + 0.62f, 0},
                  {s * 1.1f, s * 0.55f, s * 1.1f}, Lit({1, 1, 1}));
            break;
        case Headwear::CowboyHat:
            Shape(PrimitiveType::Cylinder, "Brim", head, {0, top * 0.6f, 0},
                  {s * 1.9f, 0.04f, s * 1.9f}, accent);
            Shape(PrimitiveType::Cylinder, "Crown", head, {0, top * 0.6f + 0.2f, 0},
                  {s * 0.85f, 0.2f, s * 0.85f}, accent);
            break;
        case Headwear::WizardHat:
            // Four discs narrow from 1.2 to 0.93, 0.66 and 0.39 of the head's width. Each is 0.24
            // high but only 0.22 above the last, so no gap shows between them, and each steps back
            // 0.04 to bend the tip.
            for (int k = 0; k < 4; ++k)
                Shape(PrimitiveType::Cylinder, "Cone", head,
                      {0, top + 0.12f + k * 0.22f, -k * 0.04f},
                      {s * (1.2f - k * 0.27f), 0.12f, s * (1.2f - k * 0.27f)}, Lit(l.shirt));
            Shape(PrimitiveType::Sphere, "Star", head, {0, top + 1.0f, -0.16f},
                  {0.14f, 0.14f, 0.14f}, Unlit(l.accent));
            Shape(PrimitiveType::Sphere, "Beard", head, {0, -top * 0.7f, s * 0.3f},
                  {s * 0.7f, s * 0.7f, s * 0.4f}, Lit({0.95f, 0.95f, 0.95f}));
            break;
        case Headwear::KnightHelmet:
            Block("Helmet", head, {0, 0.02f, 0}, {s * 1.12f, s * 1.08f, s * 1.12f}, Lit(l.shirt));
            Block("Slit", head, {0, 0.05f, s * 0.57f}, {s * 0.8f, 0.06f, 0.02f},
                  Lit({0.05f, 0.05f, 0.05f}));
            Shape(PrimitiveType::Capsule, "Plume", head, {0, top + 0.25f, -0.1f},
                  {0.16f, 0.3f, 0.5f}, accent);
            break;
        case Headwear::Afro:
            Shape(PrimitiveType::Sphere, "Afro", head, {0, top * 0.5f, -0.05f},
                  {s * 1.6f, s * 1.2f, s * 1.5f}, accent);
            Shape(PrimitiveType::Sphere, "Nose", head, {0, -0.02f, s * 0.52f},
                  {0.16f, 0.16f, 0.16f}, Lit({0.95f, 0.1f, 0.1f}));
            break;
        case Headwear::Antennae:
            // The tilt is mirrored so that both stalks lean outwards, and the bulbs sit at x =
            // -0.288 and 0.288 to meet the leaning ends. The eyes are drawn here because
            // BuildFigure skips the usual pair for this headwear.
            for (float x : {-0.18f, 0.18f}) {
                Block("Stalk", head, {x, top + 0.22f, 0}, {0.05f, 0.45f, 0.05f}, Lit(l.skin),
                      {0, 0, x > 0 ? -15.f : 15.f});
                Shape(PrimitiveType::Sphere, "Bulb", head, {x * 1.6f, top + 0.46f, 0},
                      {0.16f, 0.16f, 0.16f}, Unlit(l.accent));
                Shape(PrimitiveType::Sphere, "Eye", head, {x, 0.02f, s * 0.44f},
                      {0.2f, 0.26f, 0.1f}, Lit({0.02f, 0.02f, 0.02f}));
            }
            break;
    }
}

// The gear on the torso (its back faces -z, towards the run camera).
void AddGear(GameObject* parts, const Look& l, Gear gear, float w) {
    // Both values repeat the torso in BuildFigure: its back face is half of 0.46 behind the
    // middle, and its centre is at 0.95 + 0.42. Changing the torso means changing these, or the
    // gear floats off it or sinks in.
    const float back = -0.23f, chest = 1.37f;
    const auto accent = Lit(l.accent), dark = Lit({0.12f, 0.12f, 0.14f});
    switch (gear) {
        case Gear::Backpack:
            // Half of the 0.3 depth is 0.15, so the offset of 0.16 leaves the pack 0.01 behind the
            // torso's back.
            Block("Pack", parts, {0, chest + 0.05f, back - 0.16f}, {0.56f * w, 0.62f, 0.3f},
                  accent);
            Block("Flap", parts, {0, chest + 0.3f, back - 0.17f}, {0.58f * w, 0.14f, 0.34f},
                  Lit({0.95f, 0.95f, 0.95f}));
            break;
        case Gear::Sash:
            Block("Sash", parts, {0, chest, back - 0.01f}, {0.14f, 1.05f, 0.04f}, accent,
                  {0, 0, 35});
            break;
        case Gear::Exhaust:
            for (float x : {-0.18f, 0.18f}) {
                Shape(PrimitiveType::Cylinder, "Exhaust", parts, {x * w, chest + 0.1f, back - 0.1f},
                      {0.16f, 0.3f, 0.16f}, Lit(l.pants));
                Shape(PrimitiveType::Sphere, "Glow", parts, {x * w, chest - 0.22f, back - 0.1f},
                      {0.14f, 0.14f, 0.14f}, Unlit(l.accent));
            }
            break;
        case Gear::Sword:
            // Blade and hilt share the same tilt. The blade's lower end works out at about x =
            // -0.2 and 0.32 below the chest, which is where the hilt is put.
            Block("Blade", parts, {0.1f, chest + 0.2f, back - 0.08f}, {0.08f, 1.2f, 0.04f},
                  Lit({0.85f, 0.87f, 0.9f}), {0, 0, -30});
            Block("Hilt", parts, {-0.2f, chest - 0.33f, back - 0.08f}, {0.3f, 0.07f, 0.07f},
                  Lit({0.75f, 0.6f, 0.15f}), {0, 0, -30});
            break;
        case Gear::AirTank:
            Shape(PrimitiveType::Capsule, "Tank", parts, {0, chest + 0.05f, back - 0.18f},
                  {0.42f * w, 0.4f, 0.32f}, Lit({0.9f, 0.9f, 0.93f}));
            Block("Stripe", parts, {0, chest + 0.05f, back - 0.34f}, {0.1f, 0.6f, 0.02f}, accent);
            break;
        case Gear::Apron:
            Block("Apron", parts, {0, chest - 0.25f, 0.25f}, {0.6f * w, 0.75f, 0.03f},
                  Lit({0.96f, 0.96f, 0.96f}));
            Block("Tie", parts, {0, chest - 0.35f, back - 0.02f}, {0.3f, 0.1f, 0.04f}, accent);
            break;
        case Gear::Lasso:
            // A quarter turn about x stands the flat cylinder on edge, so its round face points to
            // the run camera.
            Shape(PrimitiveType::Cylinder, "Lasso", parts, {0.32f * w, 0.9f, back - 0.08f},
                  {0.45f, 0.05f, 0.45f}, Lit({0.8f, 0.65f, 0.35f}))
                ->transform()
                .setLocalEulerAngles({90, 0, 0});
            break;
        case Gear::Cape:
        case Gear::ShieldCape:
            Block("Cape", parts, {0, chest - 0.1f, back - 0.05f}, {0.8f * w, 1.25f, 0.04f},
                  gear == Gear::Cape ? Lit(engine::Lerp(l.shirt, l.accent, 0.5f)) : accent,
                  {-8, 0, 0});
            if (gear == Gear::ShieldCape) {
                Shape(PrimitiveType::Cylinder, "Shield", parts, {0, chest, back - 0.14f},
                      {0.62f, 0.05f, 0.62f}, Lit(l.shirt))
                    ->transform()
                    .setLocalEulerAngles({90, 0, 0});
                Block("Cross", parts, {0, chest, back - 0.18f}, {0.1f, 0.44f, 0.02f}, accent);
            }
            break;
        case Gear::BowTie:
            for (float x : {-0.13f, 0.13f})
                Block("Bow", parts, {x, 1.72f - 0.1f, 0.25f}, {0.22f, 0.18f, 0.06f}, accent,
                      {0, 0, x > 0 ? 20.f : -20.f});
            Block("Braces", parts, {0, chest, back - 0.01f}, {0.5f * w, 0.9f, 0.03f}, dark);
            break;
        case Gear::None:
            break;
    }
}

// How far below the figure's centre its soles lie: the legs (hip 0.95, leg 0.85, the shoe's half
// height 0.144) reach 0.044 below the parts' base, scaled by the look's height.
float SoleDepth(const Look& l) {
    // For the knight's height of 1.12 this gives 0.9 + 0.0493, about 0.949.
    return kFigureCentre + 0.044f * l.height;
}

// The figure around its centre (kFigureCentre above the feet), scaled by the look's height.
void BuildFigure(GameObject* figure, PoseDriver& pose, const Look& l) {
    const float w = l.width;
    const auto skin = Lit(l.skin), shirt = Lit(l.shirt), pants = Lit(l.pants), shoes = Lit(l.shoes);
    // The parts' origin lies at foot level, so the height scale stretches a look upwards from
    // there and not both ways from its middle.
    GameObject* parts = Empty("Parts", figure, {0, -kFigureCentre, 0});
    parts->transform().setLocalScale({l.height, l.height, l.height});
    const float hip = 0.95f, shoulder = 1.72f;
    // The pose driver gets the joints and not the visible blocks: turning a joint swings the whole
    // limb from its upper end.
    pose.legL =
        Limb("LegL", parts, {-0.22f * w, hip, 0}, {0.3f * w, 0.85f, 0.34f}, pants, shoes, 0.36f);
    pose.legR =
        Limb("LegR", parts, {0.22f * w, hip, 0}, {0.3f * w, 0.85f, 0.34f}, pants, shoes, 0.36f);
    Block("Torso", parts, {0, hip + 0.42f, 0}, {0.78f * w, 0.9f, 0.46f}, shirt);
    Block("Belt", parts, {0, hip + 0.02f, 0}, {0.8f * w, 0.12f, 0.48f}, pants);
    // 0.39 w is half the torso's width. The further 0.12 leaves 0.01 between the torso and an arm
    // 0.22 wide, whatever the look's width.
    pose.armL = Limb("ArmL", parts, {-(0.39f * w + 0.12f), shoulder, 0}, {0.22f, 0.72f, 0.24f},
                     shirt, skin, 0.22f);
    pose.armR = Limb("ArmR", parts, {0.39f * w + 0.12f, shoulder, 0}, {0.22f, 0.72f, 0.24f}, shirt,
                     skin, 0.22f);
    // The head turns about the neck at 1.82, which is also the torso's upper edge. The face node
    // is half a diameter higher, so the skull just touches the neck for any head size and the
    // headwear can be placed from the skull's centre.
    GameObject* head = Empty("Head", parts, {0, shoulder + 0.1f, 0});
    pose.head = head;
    const float s = l.head;
    GameObject* face = Empty("Face", head, {0, s * 0.5f, 0});
    if (l.boxHead)
        Block("Skull", face, {0, 0, 0}, {s, s, s}, skin);
    else
        Shape(PrimitiveType::Sphere, "Skull", face, {0, 0, 0}, {s, s, s}, skin);
    // These three replace or cover the usual eyes: the robot and the alien get theirs with the
    // headwear, and the knight has a helmet slit.
    if (l.hat != Headwear::Antenna && l.hat != Headwear::Antennae &&
        l.hat != Headwear::KnightHelmet)
        for (float x : {-0.12f, 0.12f})
            Shape(PrimitiveType::Sphere, "Eye", face, {x * s * 1.6f, 0.05f, s * 0.46f},
                  {0.09f, 0.11f, 0.05f}, Lit({0.05f, 0.05f, 0.08f}));
    AddHeadwear(face, l, s);
    // The index is the look's distance from the start of kLooks, so l must be a row of that table.
    // A copied Look would give a meaningless index.
    AddGear(parts, l, kGear[static_cast<std::size_t>(&l - kLooks.data())], w);
}

GameObject* BuildRocket(GameObject* body) {
    GameObject* rocket = Empty("BoosterRocket", body, {0, AboveRoad(1.55f), -0.5f});
    const auto metal = Lit({0.75f, 0.75f, 0.8f}), flame = Unlit({1.f, 0.6f, 0.1f});
    for (float x : {-0.25f, 0.25f}) {
        Shape(PrimitiveType::Cylinder, "Tank", rocket, {x, 0, 0}, {0.3f, 0.45f, 0.3f}, metal);
        Shape(PrimitiveType::Sphere, "Flame", rocket, {x, -0.65f, 0}, {0.26f, 0.6f, 0.26f}, flame);
    }
    rocket->SetActive(false);
    return rocket;
}

// The swim ring around the waist, shown while the runner swims.
GameObject* BuildTube(GameObject* body) {
    GameObject* tube = Empty("PlayerTube", body, {0, AboveRoad(0.95f), 0});
    const auto red = Lit({0.95f, 0.25f, 0.2f}), white = Lit({1.f, 1.f, 1.f});
    constexpr int kBeads = 12;
    for (int i = 0; i < kBeads; ++i) {
        // Twelve balls at steps of 30 degrees form an oval, wider across than deep. i / 2 groups
        // them in pairs, so 0 and 1 are red, 2 and 3 white, and the last white pair meets the
        // first red one without breaking the pattern.
        const float a = 6.2831853f * static_cast<float>(i) / kBeads;
        Shape(PrimitiveType::Sphere, "Ring", tube, {std::cos(a) * 0.85f, 0, std::sin(a) * 0.65f},
              {0.55f, 0.45f, 0.55f}, (i / 2) % 2 ? white : red);
    }
    tube->SetActive(false);
    return tube;
}

// The kill probe at chest height: its own kinematic body keeps its contacts apart from the
// runner's contact table, and its own layer lets it meet only the ground and deep water, so
// running into a raised floor or dropping into water kills.
GameObject* BuildKillProbe(GameObject* root) {
    GameObject* probe = Empty("KillProbe", root, {0, -1.5f, 3.f});
    probe->layer = ::run::kKillProbeLayer;
    AddBox(probe, true, {0, 0, 0}, {0.6f, 0.5f, 0.6f});
    probe->AddComponent<engine::Rigidbody>()->setIsKinematic(true);
    probe->AddComponent<KillObjTrigger>();
    return probe;
}

GameObject* BuildArrow(GameObject* body) {
    GameObject* arrow = Empty("PlayerArrow", body, {0, AboveRoad(3.6f), 0});
    Block("Point", arrow, {0, 0, 0}, {0.5f, 0.5f, 0.5f}, Unlit({0.2f, 1.f, 0.3f}), {45, 0, 45});
    arrow->SetActive(false);
    return arrow;
}

}  // namespace

std::string CharacterName(int number) {
    return LookOf(number).name;
}

GameObject* BuildCharacter(int number) {
    const Look& look = LookOf(number);
    GameObject* root =
        GameObject::Create("Player" + std::to_string(std::clamp(number, 1, kCharacterCount)));

    GameObject* body = Empty("Body", root, {0, tuning::kRestingBodyY, 3.f});
    body->tag = "Player";  // coins that a magnet pulled go home when this trigger meets them
    // The trigger covers 0.1 to 2.1 above the road, clear of the floor itself, and reaches 1 ahead
    // of the body's centre. Autoplay's kBodyFront of 1.05 starts its scan just past that front, so
    // change the two together.
    AddBox(body, true, {0, AboveRoad(1.1f), 0}, {2.4f, 2.f, 2.f});
    GameObject* figure = Empty("Model", body, {0, AboveRoad(kFigureCentre), 0});
    auto* animator = figure->AddComponent<engine::Animator>();
    auto* pose = figure->AddComponent<PoseDriver>();
    pose->animator = animator;
    pose->figure = figure;
    // The same height as the model's local position above. The two must agree, or the figure would
    // shift when the driver first sets its height.
    pose->baseHeight = AboveRoad(kFigureCentre);
    BuildFigure(figure, *pose, look);
    // The runner's shadow is its soft patch on the road (run/fx/BlobShadow): a figure that moves
    // every frame would have the sun's shadow map drawn anew every frame, which costs a software
    // renderer far more than the whole shadow.
    for (auto* r : figure->GetComponentsInChildren<engine::MeshRenderer>(true))
        if (r->sharedMaterial()) r->sharedMaterial()->castShadows = false;
    Empty("AJ", body, {0, AboveRoad(1.4f), 0});
    GameObject* rocket = BuildRocket(body);
    GameObject* arrow = BuildArrow(body);
    GameObject* tube = BuildTube(body);

    GameObject* feet = Empty("Feet", root, {0, -2.5f, 0});
    feet->layer = ::run::kRunnerFeetLayer;
    // Round underneath, so the runner glides over the seams where two segments' floors meet
    // (a box's edge can catch on the next floor's edge).
    auto* sole = feet->AddComponent<engine::CapsuleCollider>();
    // A height of twice the radius leaves no straight middle, so the collider is a ball. It
    // reaches from 1.5 to 3.5 below the root.
    sole->setRadius(1.f);
    sole->setHeight(2.f);
    sole->setFriction(0.f);
    GameObject* marker = Empty("Marker", root, {0, 1.f, 3.f});
    GameObject* probe = BuildKillProbe(root);

    auto* rb = root->AddComponent<engine::Rigidbody>();
    rb->setMass(kRunnerMass);
    // Without this the round sole would let the whole character roll or topple.
    rb->setFreezeRotation(true);
    auto* audio = root->AddComponent<engine::AudioSource>();
    audio->playOnAwake = false;
    // Feet and probe are the body's siblings and not its children, so parenting does not make them
    // follow it; the follower is given all three.
    auto* follow = root->AddComponent<LaneFollower>();
    follow->body = body;
    follow->parts = {feet, probe};

    auto* runner = root->AddComponent<PlyerMStright>();
    // Still disabled on return, so whoever takes the character must enable the behaviour that
    // should run.
    runner->setEnabled(false);
    runner->StopRun = false;
    runner->myplayer = body;
    runner->anim = animator;
    runner->boosterRocket = rocket;
    runner->playerTube = tube;
    runner->myttpic = marker;
    runner->playerArrow = arrow;
    runner->ownAudio = audio;
    runner->jumpClip = media::JumpSound();
    runner->slideClip = media::SlideSound();
    runner->rightLeftSlide = media::LaneChangeSound();
    // The opponent behaviour, disabled: a character standing for another racer runs by it. The
    // track builder disables every runner behaviour of the player's character but PlyerMStright.
    auto* opponent = root->AddComponent<Opponent>();
    // Wired to the same body, animator, rocket and marker as the runner, so the two must not be
    // enabled together.
    opponent->setEnabled(false);
    opponent->myplayer = body;
    opponent->anim = animator;
    opponent->boosterRocket = rocket;
    opponent->myttpic = marker;
    opponent->opponentArrow = arrow;
    opponent->myPlayerPos = ::run::kLaneX;
    return root;
}

GameObject* BuildShowcaseFigure(int number, bool running) {
    const int n = std::clamp(number, 1, kCharacterCount);
    const Look& look = LookOf(n);
    // The pose driver owns the model's local height (it bobs, breathes and tucks it), so the model
    // hangs under a holder that the scene is free to place: the holder's origin is the soles.
    GameObject* holder = GameObject::Create("Showcase" + std::to_string(n));
    GameObject* model = Empty("Model", holder, {0, SoleDepth(look), 0});
    auto* animator = model->AddComponent<engine::Animator>();
    animator->SetBool("Idle", !running);
    auto* pose = model->AddComponent<PoseDriver>();
    pose->animator = animator;
    pose->figure = model;
    pose->baseHeight = SoleDepth(look);
    BuildFigure(model, *pose, look);
    // The caller gets a figure without colliders, rigid body or runner, and its materials keep
    // their shadow setting, unlike those of BuildCharacter.
    return holder;
}

void RegisterCharacterTemplates(engine::ResourceRegistry& resources) {
    // Numbers run from 1 to kCharacterCount inclusive. Each factory captures n by value, because
    // it can be called after the loop variable is gone.
    for (int n = 1; n <= kCharacterCount; ++n)
        resources.Register("Player" + std::to_string(n), [n] { return BuildCharacter(n); });
}

}  // namespace scenes::run
