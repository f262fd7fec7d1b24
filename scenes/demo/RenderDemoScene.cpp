/*
 * Builds a fixed test picture from primitives, 3D text, particles and a canvas, without any game
 * logic. Three builders run in turn at each load: camera, light and fog, then the track and its
 * objects, then the canvas. Most colours, texts and fog distances come from the header's
 * constants, which the pixel tests share, so a change to a literal here can move or cover a pixel
 * they check. The ring picture is computed in code, so the scene needs no image file for it.
 */
#include "scenes/demo/RenderDemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "run/Lanes.h"

using namespace engine;

namespace {

using run::kLaneX;

// Makes a lit primitive of the given shape, not just a cube. The position is the centre, so a cube
// of height 2 needs y = 1 to stand on the floor.
GameObject* Box(const char* name, PrimitiveType shape, Vector3 pos, Vector3 scale, Color color) {
    GameObject* o = GameObject::Create(name);
    o->transform().setPosition(pos);
    o->transform().setLocalScale(scale);
    o->AddComponent<MeshRenderer>(Mesh::Primitive(shape), Material::Lit(color));
    return o;
}

void BuildEnvironment() {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().setPosition({0, 7, -12});
    cam->transform().setEulerAngles({20, 0, 0});
    auto* c = cam->AddComponent<Camera>();
    // The sky and the fog share one colour, so the far end of the track melts into the sky. The
    // track ends at z 210, 222 from the camera along z, well past the fog's end at 160.
    c->backgroundColor = renderdemo::kSkyColor;
    c->farClipPlane = 400;

    GameObject* sun = GameObject::Create("Directional Light");
    sun->transform().setEulerAngles(renderdemo::kLightEuler);
    sun->AddComponent<Light>();

    auto* env = GameObject::Create("Environment")->AddComponent<RenderSettings>();
    env->ambientLight = renderdemo::kAmbient;
    env->fog = true;
    env->fogColor = renderdemo::kSkyColor;
    env->fogStartDistance = renderdemo::kFogStart;
    env->fogEndDistance = renderdemo::kFogEnd;
}

void BuildTrack() {
    // The floor's top is y = 0; the objects stand on the run's three lanes (run::kLaneX), the
    // stripes between them.
    Box("Track", PrimitiveType::Cube, {0, -0.5f, 100}, {33, 1, 220}, renderdemo::kTrackColor);
    // The stripes lie half a lane width to either side of the middle. Their top is at 0.02 + 0.025
    // = 0.045, just above the floor, since two faces at the same height would flicker.
    for (float x : {-run::kLaneWidth * 0.5f, run::kLaneWidth * 0.5f})
        Box("LaneStripe", PrimitiveType::Cube, {x, 0.02f, 100}, {0.4f, 0.05f, 220},
            Color{0.95f, 0.95f, 0.9f});
    // Each verge is 47 wide around x = 40 or -40, so its inner edge is at 40 - 23.5 = 16.5,
    // exactly where the 33 wide track ends. Its top is at -0.1, a little below the track.
    for (float x : {-40.f, 40.f})
        Box("Grass", PrimitiveType::Cube, {x, -0.6f, 100}, {47, 1, 220}, Color{0.3f, 0.6f, 0.25f});
    Box("RedBox", PrimitiveType::Cube, {kLaneX[0], 1, 22}, {2, 2, 2}, Color{0.85f, 0.15f, 0.15f});
    Box("GreenBox", PrimitiveType::Cube, {kLaneX[1], 1, 34}, {2, 2, 2}, Color{0.2f, 0.75f, 0.25f});
    Box("BlueBox", PrimitiveType::Cube, {kLaneX[2], 1, 46}, {2, 2, 2}, Color{0.2f, 0.35f, 0.9f});
    Box("Sphere", PrimitiveType::Sphere, {kLaneX[0], 1.5f, 44}, {3, 3, 3}, Color{0.9f, 0.5f, 0.8f});
    // For the capsule and the cylinder the height of the centre equals the y scale, not half of it
    // as with the cubes, because these meshes are two units tall before scaling.
    Box("Capsule", PrimitiveType::Capsule, {kLaneX[2], 2, 24}, {1.5f, 2, 1.5f},
        Color{0.9f, 0.9f, 0.9f});
    Box("Cylinder", PrimitiveType::Cylinder, {kLaneX[1], 1.5f, 58}, {3, 1.5f, 3},
        Color{0.6f, 0.4f, 0.9f});

    GameObject* sign = GameObject::Create("Sign");
    sign->transform().setPosition({0, 7, 40});
    auto* text = sign->AddComponent<TextMesh>(renderdemo::kTextMesh);
    text->fontSize = 64;
    text->characterSize = 0.6f;
    text->bold = true;
    text->setColor(renderdemo::kTextMeshColor);

    GameObject* fountain = GameObject::Create("Fountain");
    // The blue box shares this x and z and its top is at y = 2, so the particles rise from just
    // above it.
    fountain->transform().setPosition({kLaneX[2], 2.2f, 46});
    fountain->transform().setEulerAngles({-90, 0, 0});  // forward points up
    auto* ps = fountain->AddComponent<ParticleSystem>();
    ps->emissionRate = 30;
    ps->startSpeed = 6;
    ps->gravityModifier = 0.6f;
    ps->startColor = Color{0.6f, 0.85f, 1.f, 1};
}

// A ring picture: opaque white between 60 % and 100 % of the radius, transparent elsewhere.
std::shared_ptr<Sprite> RingSprite() {
    constexpr int n = 128;
    auto tex = std::make_shared<Texture>(n, n);
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Maps pixel centres to -1..1 across the picture: for x = 0 this gives 0.5 / 128 * 2 -
            // 1, about -0.992.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            // One pixel is 2 / n = 1/64 of the radius, so each factor ramps from 0 to 1 over a
            // single pixel and smooths its edge. At r = 0.8 both are 12.8, clamped to 1, giving
            // opaque white; at r = 0.3 the second is negative and clamps to 0, as the first does
            // in the corners, where r exceeds 1.
            const float a =
                Mathf::Clamp01((1.f - r) * n * 0.5f) * Mathf::Clamp01((r - 0.6f) * n * 0.5f);
            tex->SetPixel(x, y, Color{1, 1, 1, a});
        }
    // Clamping keeps filtering at the border from mixing in pixels of the opposite side.
    tex->wrapMode = TextureWrapMode::Clamp;
    return Sprite::Create(tex);
}

void BuildCanvas() {
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();

    GameObject* ring = GameObject::Create("ProgressRing");
    ring->transform().SetParent(&canvas->transform(), false);
    auto* rt = ring->AddComponent<RectTransform>();
    rt->SetAnchor({1, 1});
    rt->sizeDelta = {160, 160};
    // Measured from the top right corner to the ring's centre: 110 less half of 160 leaves a
    // margin of 30 on both sides.
    rt->setAnchoredPosition({-110, -110});
    auto* img = ring->AddComponent<Image>(RingSprite());
    img->type = ImageType::Filled;
    img->fillMethod = FillMethod::Radial360;
    img->fillAmount = renderdemo::kRingFill;
    img->setColor(renderdemo::kRingColor);

    GameObject* title = GameObject::Create("Title");
    title->transform().SetParent(&canvas->transform(), false);
    auto* trt = title->AddComponent<RectTransform>();
    trt->SetAnchor({0, 1});
    // With the pivot in the same corner as the anchor, the offset below is the gap between the
    // text box and the screen's edges.
    trt->pivot = {0, 1};
    trt->sizeDelta = {600, 60};
    trt->setAnchoredPosition({20, -20});
    auto* t = title->AddComponent<Text>(renderdemo::kTitle);
    t->fontSize = 44;
    t->bold = true;
}

}  // namespace

void RegisterRenderDemoScene(SceneManager& scenes, int buildIndex) {
    scenes.Register(renderdemo::kSceneName, buildIndex, [] {
        BuildEnvironment();
        BuildTrack();
        BuildCanvas();
    });
}
