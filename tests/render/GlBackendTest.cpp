// The GL back end on an offscreen context (skipped where none can be made): the left-handed
// projection and face culling, drawing into a texture, and reading pixels back.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiLayer.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;
using rendertest::ColorDistance;

namespace {

constexpr Color kBackground{0.1f, 0.2f, 0.3f, 1};

class GlOffscreen : public ::testing::Test {
  protected:
    Engine engine{EngineConfig{.screenWidth = 320, .screenHeight = 180}};
    Renderer& renderer = engine.AddSubsystem<Renderer>(RenderBackendKind::Offscreen);
    Camera* camera = nullptr;

    void SetUp() override {
        UiLayer::Install(renderer);  // one test shows a camera's picture on a canvas
        if (!renderer.drawing()) GTEST_SKIP() << "no offscreen GL context";
        GameObject* c = GameObject::Create("Camera");
        camera = c->AddComponent<Camera>();
        camera->backgroundColor = kBackground;
    }
    MeshRenderer* Box(Vector3 pos, float size, Color color) {
        GameObject* o = GameObject::Create("Box");
        o->transform().setPosition(pos);
        o->transform().setLocalScale(Vector3(size));
        return o->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Cube),
                                             Material::Unlit(color));
    }
    std::shared_ptr<Texture> Frame() {
        engine.RunFrame(1.f / 60.f);
        return renderer.CaptureFrame();
    }
};

TEST_F(GlOffscreen, PlusXIsOnTheRightAndInsideFacesAreCulled) {
    Box({3, 0, 10}, 2, Color::Red());
    auto shot = Frame();
    ASSERT_NE(shot, nullptr);
    int left = 0, right = 0;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x)
            if (ColorDistance(shot->GetPixel(x, y), Color::Red()) < 3) ++(x < 160 ? left : right);
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 200);
    EXPECT_LE(ColorDistance(shot->GetPixel(2, 2), kBackground), 1);

    // From inside a big box only back faces are in view: all culled, the background shows.
    Box({0, 0, 0}, 50, Color::Green());
    shot = Frame();
    EXPECT_LE(ColorDistance(shot->GetPixel(80, 90), kBackground), 1);
    EXPECT_LE(ColorDistance(shot->GetPixel(207, 90), Color::Red()), 2) << "the red box still shows";
}

// Two batches share the instance buffer, the second starting where the first ends: each draws
// its own instances, wherever the driver is told they begin (every small box shows where it
// stands, and the green ball only where it stands).
TEST_F(GlOffscreen, EachBatchDrawsItsOwnInstances) {
    const auto red = Material::Unlit(Color::Red());
    std::vector<Vector3> small;
    for (int i = 0; i < 40; ++i) {
        GameObject* o = GameObject::Create("Small");
        small.push_back({-4.5f + 0.5f * float(i % 8), -1.5f + 0.7f * float(i / 8), 10});
        o->transform().setPosition(small.back());
        o->transform().setLocalScale(Vector3(0.3f));
        o->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Cube), red);
    }
    // Another mesh: a batch of its own.
    GameObject* ball = GameObject::Create("Ball");
    ball->transform().setPosition({3, 0, 10});
    ball->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Sphere),
                                     Material::Unlit(Color::Green()));
    auto shot = Frame();
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(renderer.stats().batches, 2u);
    for (const Vector3& at : small) {
        const Vector3 p = camera->WorldToScreenPoint(at);
        EXPECT_LE(ColorDistance(shot->GetPixel(int(p.x), int(p.y)), Color::Red()), 2)
            << "the small box at " << at.x << ", " << at.y;
    }
    int greenLeft = 0, greenRight = 0;
    for (int y = 0; y < shot->height(); ++y)
        for (int x = 0; x < shot->width(); ++x)
            if (ColorDistance(shot->GetPixel(x, y), Color::Green()) < 3)
                ++(x < 160 ? greenLeft : greenRight);
    EXPECT_EQ(greenLeft, 0);
    EXPECT_GT(greenRight, 50) << "the green ball";
}

TEST_F(GlOffscreen, DisabledRendererAndNearerOpaqueBoxHide) {
    MeshRenderer* far = Box({0, 0, 20}, 4, Color::Red());
    MeshRenderer* near = Box({0, 0, 10}, 1, Color::Green());
    auto shot = Frame();
    EXPECT_LE(ColorDistance(shot->GetPixel(160, 90), Color::Green()), 2) << "depth test";
    near->setEnabled(false);
    shot = Frame();
    EXPECT_LE(ColorDistance(shot->GetPixel(160, 90), Color::Red()), 2);
    far->setColor(Color{1, 0, 0, 0.5f});  // half faded over the background
    shot = Frame();
    const Color p = shot->GetPixel(160, 90);
    EXPECT_NEAR(p.r, 0.5f * 1 + 0.5f * kBackground.r, 0.02f);
    EXPECT_NEAR(p.b, 0.5f * kBackground.b, 0.02f);
}

TEST_F(GlOffscreen, CameraDrawsIntoATextureShownOnTheCanvasAndReadBack) {
    // A wall that fills the whole view of the texture camera.
    Box({0, 0, 20}, 1, Color::Yellow())->transform().setLocalScale({100, 100, 1});
    auto target = std::make_shared<RenderTexture>(64, 32);
    GameObject* c2 = GameObject::Create("TextureCamera");
    auto* texCam = c2->AddComponent<Camera>();
    texCam->targetTexture = target;
    texCam->depth = -1;
    camera->cullingMask = 0;  // the screen camera draws only its background
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* pic = GameObject::Create("Picture");
    pic->transform().SetParent(&canvas->transform(), false);
    pic->AddComponent<RawImage>(target);  // no RectTransform: fills the screen

    auto shot = Frame();
    EXPECT_LE(ColorDistance(shot->GetPixel(160, 90), Color::Yellow()), 2);
    ASSERT_TRUE(renderer.ReadPixels(*target));
    EXPECT_LE(ColorDistance(target->GetPixel(32, 16), Color::Yellow()), 2);
    const auto png = Texture::FromEncoded(target->EncodeToPNG());
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(png->width(), 64);

    // A copy of a texture through a render target (the avatar's readable duplicate).
    Texture src(8, 8, Color{0, 0, 1, 1});
    src.SetPixel(0, 0, Color::Red());
    RenderTexture copy(8, 8);
    renderer.Blit(src, copy);
    ASSERT_TRUE(renderer.ReadPixels(copy));
    EXPECT_EQ(copy.GetPixel(0, 0), Color::Red());
    EXPECT_EQ(copy.GetPixel(7, 7), (Color{0, 0, 1, 1}));
}

}  // namespace

namespace {

TEST_F(GlOffscreen, SpriteShowsItsPictureFlippedWhenAsked) {
    // Left half red, right half blue; 16 pixels per unit: a 2 x 2 unit sprite.
    auto tex = std::make_shared<Texture>(32, 32, Color{0, 0, 1, 1});
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 16; ++x) tex->SetPixel(x, y, Color::Red());
    tex->filterMode = FilterMode::Point;
    GameObject* o = GameObject::Create("Sprite");
    o->transform().setPosition({0, 0, 5});
    auto* sr =
        o->AddComponent<SpriteRenderer>(Sprite::Create(tex, Rect{0, 0, 32, 32}, {0.5f, 0.5f}, 16));
    auto shot = Frame();
    EXPECT_LE(ColorDistance(shot->GetPixel(150, 90), Color::Red()), 2);
    EXPECT_LE(ColorDistance(shot->GetPixel(170, 90), Color{0, 0, 1, 1}), 2);
    sr->flipX = true;
    shot = Frame();
    EXPECT_LE(ColorDistance(shot->GetPixel(150, 90), Color{0, 0, 1, 1}), 2);
    EXPECT_LE(ColorDistance(shot->GetPixel(170, 90), Color::Red()), 2);
    sr->setColor(Color{1, 1, 1, 0});  // faded out
    shot = Frame();
    EXPECT_LE(ColorDistance(shot->GetPixel(150, 90), kBackground), 1);
}

}  // namespace
