// Ambient and rim light on the offscreen GL back end (skipped where no context can be made): the
// hemisphere blends the sky's and the ground's ambient by the surface's facing, a plain ambient
// stays one colour, and the rim light brightens an upright face seen edge-on, in its own colour.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;

namespace {

class Lighting : public ::testing::Test {
  protected:
    Engine engine{EngineConfig{.screenWidth = 320, .screenHeight = 180}};
    Renderer& renderer = engine.AddSubsystem<Renderer>(RenderBackendKind::Offscreen);
    Camera* camera = nullptr;
    RenderSettings* settings = nullptr;

    void SetUp() override {
        if (!renderer.drawing()) GTEST_SKIP() << "no offscreen GL context";
        camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->backgroundColor = Color::Black();
        settings = GameObject::Create("Environment")->AddComponent<RenderSettings>();
        settings->ambientLight = {0.8f, 0.8f, 0.8f, 1};
        settings->groundAmbient = {0.2f, 0.2f, 0.2f, 1};
        // No light object: only ambient and rim light.
        GameObject* box = GameObject::Create("Box");
        box->transform().setPosition({3, 0, 10});
        box->transform().setLocalScale(Vector3(2));
        box->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Cube),
                                        Material::Lit(Color::White()));
    }
    // The colour of the box at world point p, in a freshly drawn frame.
    Color At(Vector3 p) {
        engine.RunFrame(1.f / 60.f);
        const auto shot = renderer.CaptureFrame();
        const Vector3 s = camera->WorldToScreenPoint(p);
        return shot ? shot->GetPixel(int(s.x), int(s.y)) : Color::Clear();
    }
};

TEST_F(Lighting, HemisphereBlendsByFacingAndRimLightsUprightFacesEdgeOn) {
    const Vector3 front{3, 0, 9}, side{2, 0, 10};  // the face towards the camera, the edge-on one
    const Color plain = At(front);
    EXPECT_NEAR(plain.r, 0.8f, 0.02f);  // one ambient colour
    settings->hemisphere = true;
    const Color blended = At(front);
    EXPECT_NEAR(blended.r, 0.5f, 0.02f);  // an upright face: halfway between sky and ground
    const Color sideNoRim = At(side);
    EXPECT_NEAR(sideNoRim.r, 0.5f, 0.02f);
    settings->rimLight = {1, 0, 0, 1};
    const Color sideRim = At(side), frontRim = At(front);
    EXPECT_GT(sideRim.r, sideNoRim.r + 0.15f);                   // seen edge-on: a strong rim
    EXPECT_NEAR(sideRim.g, sideNoRim.g, 0.02f);                  // in the rim's colour only
    EXPECT_LT(frontRim.r - blended.r, sideRim.r - sideNoRim.r);  // facing the eye: less
}

}  // namespace
