// The sun's shadows and the water's waves on the offscreen GL back end (skipped where no context
// can be made). A box over lit ground darkens the ground where its shadow falls, and only there
// (no acne on the lit ground, no gap at the foot of a box that stands on it); nothing darkens with
// the renderer's shadows off, the light's off, or a see-through caster. Water's lighting moves
// with time, plain lit ground's does not.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;

namespace {

constexpr float kAmbient = 0.2f, kSun = 0.6f;

class Shadows : public ::testing::Test {
  protected:
    Engine engine{EngineConfig{.screenWidth = 320, .screenHeight = 180}};
    Renderer& renderer = engine.AddSubsystem<Renderer>(RenderBackendKind::Offscreen);
    Camera* camera = nullptr;
    Light* sun = nullptr;
    MeshRenderer* ground = nullptr;

    void SetUp() override {
        if (!renderer.drawing()) GTEST_SKIP() << "no offscreen GL context";
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().setPosition({0, 12, -4});
        cam->transform().setEulerAngles({50, 0, 0});
        camera = cam->AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
        auto* env = GameObject::Create("Environment")->AddComponent<RenderSettings>();
        env->ambientLight = {kAmbient, kAmbient, kAmbient, 1};
        GameObject* light = GameObject::Create("Sun");
        light->transform().setEulerAngles({60, 205, 0});  // shadows fall towards the camera
        sun = light->AddComponent<Light>();
        sun->intensity = kSun / std::sin(60.f * Mathf::Deg2Rad);  // lit ground: ambient + kSun
        sun->shadows = true;
        sun->shadowStrength = 1.f;
        sun->shadowDistance = 40.f;
        ground = Box({0, -0.1f, 10}, {40, 0.2f, 40}, Color::White());
    }
    MeshRenderer* Box(Vector3 pos, Vector3 size, Color color) {
        GameObject* o = GameObject::Create("Box");
        o->transform().setPosition(pos);
        o->transform().setLocalScale(size);
        return o->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Cube),
                                             Material::Lit(color));
    }
    // Where the sun's ray through `p` meets the ground.
    Vector3 OnGround(Vector3 p) const {
        const Vector3 d = sun->transform().forward();
        return p + d * (-p.y / d.y);
    }
    // The red channel of the ground at world point p, two frames on (a changed shadow map shows
    // one frame late).
    float At(Vector3 p) {
        engine.RunFrame(1.f / 60.f);
        engine.RunFrame(1.f / 60.f);
        const auto shot = renderer.CaptureFrame();
        const Vector3 s = camera->WorldToScreenPoint(p);
        return shot ? shot->GetPixel(int(s.x), int(s.y)).r : -1.f;
    }
};

TEST_F(Shadows, ACasterDarkensTheGroundUnderItOnlyWhileShadowsAreOn) {
    MeshRenderer* caster = Box({0, 3, 10}, {2, 2, 2}, Color::White());
    const Vector3 shade = OnGround({0, 3, 10}), open{-5, 0, 14};
    const float lit = kAmbient + kSun;

    EXPECT_NEAR(At(shade), kAmbient, 0.04f) << "the full shadow leaves the ambient light";
    EXPECT_NEAR(At(open), lit, 0.02f) << "lit ground is not shadowed by itself";
    EXPECT_GT(renderer.stats().shadowBatches, 0u);

    renderer.SetShadows({.enabled = false});
    EXPECT_NEAR(At(shade), lit, 0.02f);
    EXPECT_EQ(renderer.stats().shadowBatches, 0u);

    renderer.SetShadows({.enabled = true, .quality = ShadowQuality::Low});
    EXPECT_NEAR(At(shade), kAmbient, 0.04f);
    sun->shadows = false;
    EXPECT_NEAR(At(shade), lit, 0.02f);
    sun->shadows = true;

    caster->setColor({1, 1, 1, 0.5f});  // see-through things cast no shadow
    EXPECT_NEAR(At(shade), lit, 0.02f);
    caster->setColor(Color::White());
    caster->sharedMaterial()->castShadows = false;
    EXPECT_NEAR(At(shade), lit, 0.02f);
    caster->sharedMaterial()->castShadows = true;

    // The map is kept while nothing changes, and drawn anew when a caster moves.
    caster->transform().setPosition({-4, 3, 12});
    EXPECT_NEAR(At(OnGround({-4, 3, 12})), kAmbient, 0.04f);
    EXPECT_NEAR(At(shade), lit, 0.02f);
}

TEST_F(Shadows, TheShadowStartsAtTheFootOfABoxStandingOnTheGround) {
    ground->sharedMaterial()->castShadows = false;  // as the run's ground: it only receives
    Box({0, 1, 10}, {2, 2, 2}, Color::White());
    // Just past the box's foot on the side away from the sun, and a little way out.
    const Vector3 d = sun->transform().forward();
    const Vector3 away = glm::normalize(Vector3{d.x, 0, d.z});
    const Vector3 foot = Vector3{0, 0, 10} + away * 1.3f;
    EXPECT_LT(At(foot), kAmbient + 0.1f) << "no lit gap between the box and its shadow";
    EXPECT_NEAR(At(foot + away * 0.6f), kAmbient, 0.05f);
}

TEST_F(Shadows, WaterLightingMovesWithTimeAndPlainGroundStaysWithShadowsOnAndOff) {
    const Vector3 near{-3, 0, 8}, far{3, 0, 16};
    const auto sample = [&] { return At(near) + At(far); };
    for (const bool shadows : {false, true}) {
        SCOPED_TRACE(shadows ? "shadowed pass" : "plain pass");
        sun->shadows = shadows;
        ground->sharedMaterial()->shader = ShaderKind::Lit;
        const float plain0 = sample();
        for (int i = 0; i < 30; ++i) engine.RunFrame(1.f / 60.f);
        EXPECT_NEAR(sample(), plain0, 0.01f);

        ground->sharedMaterial()->shader = ShaderKind::Water;
        float lowest = 10, highest = -10;
        for (int i = 0; i < 12; ++i) {
            const float v = sample();
            lowest = std::min(lowest, v);
            highest = std::max(highest, v);
            for (int k = 0; k < 10; ++k) engine.RunFrame(1.f / 60.f);
        }
        EXPECT_GT(highest - lowest, 0.03f) << "the waves move the light on the water";
    }
}

TEST_F(Shadows, LinearFogMixesTowardsItsColourByDistance) {
    sun->shadows = false;
    auto* env = FindObjectOfType<RenderSettings>();
    env->fog = true;
    env->fogMode = FogMode::Linear;
    env->fogColor = Color::Black();
    // The ground's corners are 24 to 42 units from the camera.
    const Vector3 nearer{0, 0, 4}, farther{0, 0, 24};
    const float lit = kAmbient + kSun;
    const auto fog = [&](float start, float end) {
        env->fogStartDistance = start;
        env->fogEndDistance = end;
    };
    fog(50, 100);
    EXPECT_NEAR(At(nearer), lit, 0.02f) << "all of the ground before the fog";
    EXPECT_NEAR(At(farther), lit, 0.02f);
    fog(0, 20);
    EXPECT_NEAR(At(nearer), 0.f, 0.02f) << "all of the ground past the fog's end";
    fog(10, 60);
    const float a = At(nearer), b = At(farther);
    EXPECT_GT(a, b + 0.1f) << "the farther, the more fog";
    EXPECT_GT(b, 0.05f);
    EXPECT_LT(a, lit - 0.05f);
}

}  // namespace
