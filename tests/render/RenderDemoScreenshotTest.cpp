// Renders the "RenderDemo" scene through the GL back end, saves a screenshot and checks its pixels:
// the lit floor colour, the 2D and 3D texts, and both halves of the half-filled ring. Runs in a
// real SDL window when a display exists (the CI runs the suite under xvfb-run) and offscreen
// through EGL when one can be made; each case skips when its kind of context is missing.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlWindow.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayer.h"
#include "scenes/demo/RenderDemoScene.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;
using rendertest::ColorDistance;

namespace {

std::string ShotPath(const char* name) {
    const auto dir = std::filesystem::path(LANERUSH_BINARY_DIR) / "screenshots";
    std::filesystem::create_directories(dir);
    return (dir / name).string();
}

// Renders frames 0..3 and saves frame 2; returns the screenshot read back from the PNG file.
std::shared_ptr<Texture> RenderDemo(Engine& e, Renderer& r, const std::string& path) {
    RegisterRenderDemoScene(e.scenes(), 0);
    e.LoadSceneNow(renderdemo::kSceneName);
    std::filesystem::remove(path);
    r.RequestScreenshot(path, 2);
    for (int i = 0; i < 4; ++i) e.RunFrame(1.f / 60.f);
    EXPECT_EQ(r.screenshotsSaved(), 1);
    return Texture::LoadFile(path);
}

// Share of pixels in a screen rectangle that satisfy `pred`.
template <class Pred>
float Share(const Texture& t, Rect r, Pred pred) {
    int hit = 0, all = 0;
    for (int y = int(r.y); y < int(r.y + r.height); ++y)
        for (int x = int(r.x); x < int(r.x + r.width); ++x, ++all)
            if (pred(t.GetPixel(x, y))) ++hit;
    return all ? float(hit) / all : 0.f;
}

void CheckDemoPixels(const Texture& shot) {
    // Floor: a point of the track between the middle lane and a stripe, near the camera, where fog
    // has not started; its colour is the lit track colour.
    Camera* cam = Camera::main();
    ASSERT_NE(cam, nullptr);
    const Vector3 floorPx = cam->WorldToScreenPoint({2.5f, 0, -2});
    ASSERT_GT(floorPx.z, 0);
    const Vector3 toLight = -(Euler(renderdemo::kLightEuler) * Vec3::forward);
    const float shade = renderdemo::kAmbient.r + std::max(0.f, toLight.y);
    const Color c = renderdemo::kTrackColor;
    const Color expectedFloor{c.r * shade, c.g * shade, c.b * shade, 1};
    EXPECT_LE(ColorDistance(shot.GetPixel(int(floorPx.x), int(floorPx.y)), expectedFloor), 4)
        << "floor pixel at " << floorPx.x << "," << floorPx.y;

    // The ring: filled clockwise from the bottom by half, so its left half shows the ring colour
    // and its right half shows the sky behind it.
    GameObject* ring = GameObject::Find("ProgressRing");
    ASSERT_NE(ring, nullptr);
    const Rect rr = ring->GetComponent<RectTransform>()->screenRect();
    const Vector2 centre{rr.x + rr.width / 2, rr.y + rr.height / 2};
    const float band = rr.width / 2 * 0.8f;  // middle of the ring's band
    for (float deg : {-60.f, -30.f, 0.f, 30.f, 60.f}) {
        const float a = deg * Mathf::Deg2Rad;
        const Vector2 left = centre + Vector2{-std::cos(a), std::sin(a)} * band;
        const Vector2 right = centre + Vector2{std::cos(a), std::sin(a)} * band;
        EXPECT_LE(ColorDistance(shot.GetPixel(int(left.x), int(left.y)), renderdemo::kRingColor), 3)
            << "filled half at " << deg << " degrees";
        EXPECT_GT(ColorDistance(shot.GetPixel(int(right.x), int(right.y)), renderdemo::kRingColor),
                  60)
            << "empty half at " << deg << " degrees";
    }
    // Above the horizon nothing is behind the ring's empty half but the sky.
    const Vector2 top = centre + Vector2{band * 0.5f, band * 0.866f};
    EXPECT_LE(ColorDistance(shot.GetPixel(int(top.x), int(top.y)), renderdemo::kSkyColor), 3);
    // The ring's hole is empty too.
    EXPECT_LE(ColorDistance(shot.GetPixel(int(centre.x), int(centre.y + 4)), renderdemo::kSkyColor),
              40);

    // The title: white glyph pixels on the sky inside its rectangle, none just below it.
    GameObject* title = GameObject::Find("Title");
    ASSERT_NE(title, nullptr);
    const Rect tr = title->GetComponent<RectTransform>()->screenRect();
    const auto white = [](const Color& p) { return p.r > 0.85f && p.g > 0.85f && p.b > 0.85f; };
    const float inText = Share(shot, tr, white);
    EXPECT_GT(inText, 0.04f) << "title glyphs";
    EXPECT_LT(inText, 0.6f) << "title is text, not a filled box";

    // The 3D text: yellow pixels around the sign's projected position.
    const Vector3 sign = cam->WorldToScreenPoint(GameObject::Find("Sign")->transform().position());
    const Rect around{sign.x - 150, sign.y - 30, 300, 60};
    const auto yellow = [](const Color& p) { return p.r > 0.8f && p.g > 0.7f && p.b < 0.3f; };
    EXPECT_GT(Share(shot, around, yellow), 0.04f) << "3D text glyphs";
}

}  // namespace

TEST(RenderDemoScreenshot, WindowedFrameShowsFloorTextsAndHalfRing) {
    if (!rendertest::HaveDisplay()) GTEST_SKIP() << "no display (run under xvfb-run)";
    std::string error;
    auto window = SdlWindow::Create({.title = "RenderDemo test", .vsync = false}, error);
    if (!window) GTEST_SKIP() << "no GL window: " << error;
    Engine e(EngineConfig{.headless = false});
    e.SetWindow(std::move(window));
    auto& r = e.AddSubsystem<Renderer>(RenderBackendKind::Window);
    UiLayer::Install(r);
    ASSERT_EQ(r.backendKind(), RenderBackendKind::Window) << "window GL back end did not start";
    const auto shot = RenderDemo(e, r, ShotPath("render_demo_window.png"));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), e.window().width());
    EXPECT_EQ(shot->height(), e.window().height());
    CheckDemoPixels(*shot);
}

TEST(RenderDemoScreenshot, OffscreenFrameMatchesTheWindowedChecks) {
    Engine e;  // headless: a 1280 x 720 null window
    auto& r = e.AddSubsystem<Renderer>(RenderBackendKind::Offscreen);
    UiLayer::Install(r);
    if (r.backendKind() != RenderBackendKind::Offscreen) GTEST_SKIP() << "no offscreen GL context";
    const auto shot = RenderDemo(e, r, ShotPath("render_demo_offscreen.png"));
    ASSERT_NE(shot, nullptr);
    EXPECT_EQ(shot->width(), 1280);
    EXPECT_EQ(shot->height(), 720);
    CheckDemoPixels(*shot);
}
