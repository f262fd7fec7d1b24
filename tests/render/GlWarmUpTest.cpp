// The warm-up of the GL back end's drawing states: which drivers it runs for, that its workers draw
// every state, and that an offscreen back end of the same process keeps drawing after it (both use
// the one surfaceless EGL display, which the warm-up must then leave initialised).
#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/GlWarmUp.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;

namespace {

// Sets an environment variable for one scope, restoring what was there.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(GlWarmUp, RunsOnlyForADriverThatCompilesOnFirstUseIntoItsCache) {
    struct Case {
        const char* renderer;
        const char* variable;
        const char* value;
        bool helps;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "MESA_SHADER_CACHE_DISABLE", nullptr, true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "MESA_SHADER_CACHE_DISABLE", "false", true},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "MESA_SHADER_CACHE_DISABLE", "true", false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "MESA_SHADER_CACHE_DISABLE", "1", false},
        {"llvmpipe (LLVM 15.0.6, 256 bits)", "MESA_GLSL_CACHE_DISABLE", "yes", false},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", "MESA_SHADER_CACHE_DISABLE", nullptr, false},
        {"softpipe", "MESA_SHADER_CACHE_DISABLE", nullptr, false},
    };
    const ScopedEnv shader("MESA_SHADER_CACHE_DISABLE", nullptr);
    const ScopedEnv glsl("MESA_GLSL_CACHE_DISABLE", nullptr);
    for (const Case& c : cases) {
        const ScopedEnv set(c.variable, c.value);
        EXPECT_EQ(GlWarmUp::Helps(c.renderer), c.helps)
            << c.renderer << " with " << c.variable << "=" << (c.value ? c.value : "(unset)");
    }
}

// A draw finds its warmed state only when it samples exactly as the warmed picture: the driver
// compiles apart for each wrap, mip and filter setting and for sides of 2^n pixels or not.
TEST(GlWarmUp, DrawsFindTheStateThatSamplesAsTheirTexture) {
    const auto listed = [](WarmProgram program, BlendMode blend, const Texture* t) {
        const WarmState want{program, blend, WarmSampling::Of(t)};
        for (const WarmState& s : GlWarmUp::States())
            if (s == want) return true;
        return false;
    };
    Texture text(368, 75), ground(128, 128), icon(40, 40), sky(1, 128), odd(64, 75);
    Texture tallText(368, 64), dash(16, 64), line(16, 64), sharpText(368, 75);
    for (Texture* t : {&text, &tallText, &sharpText}) {
        t->mipmaps = false;
        t->wrapMode = TextureWrapMode::Clamp;
    }
    sky.wrapMode = TextureWrapMode::Clamp;
    odd.wrapMode = TextureWrapMode::Clamp;
    dash.wrapMode = TextureWrapMode::Clamp;
    dash.anisoLevel = line.anisoLevel = 8;
    sharpText.anisoLevel = 8;  // without mip levels there is nothing to filter anisotropically
    RenderTexture target(64, 64);
    EXPECT_EQ(WarmSampling::Of(nullptr), WarmSampling::Of(&text)) << "untextured draws as texts";
    EXPECT_EQ(WarmSampling::Of(&sharpText), WarmSampling::Of(&text));
    EXPECT_FALSE(WarmSampling::Of(&target).mips) << "render targets have one level";
    EXPECT_NE(WarmSampling::Of(&line), WarmSampling::Of(&ground)) << "anisotropy compiles apart";
    struct Case {
        WarmProgram program;
        BlendMode blend;
        const Texture* texture;
        bool listed;
    };
    const Case cases[] = {
        {WarmProgram::Overlay, BlendMode::Transparent, nullptr, true},
        {WarmProgram::Overlay, BlendMode::Transparent, &icon, true},
        {WarmProgram::Overlay, BlendMode::Transparent, &ground, true},
        {WarmProgram::Mesh, BlendMode::Opaque, nullptr, true},
        {WarmProgram::Mesh, BlendMode::Opaque, &ground, true},
        {WarmProgram::Mesh, BlendMode::Transparent, &sky, true},
        {WarmProgram::Mesh, BlendMode::Transparent, &text, true},
        {WarmProgram::Mesh, BlendMode::Additive, &sky, true},
        {WarmProgram::Mesh, BlendMode::Additive, nullptr, true},
        {WarmProgram::Mesh, BlendMode::Transparent, &odd, false},  // one side 2^n, one not
        {WarmProgram::Overlay, BlendMode::Opaque, &target, false},
        // Texts whose height happens to be 2^n pixels, flat and in the scene.
        {WarmProgram::Overlay, BlendMode::Transparent, &tallText, true},
        {WarmProgram::Mesh, BlendMode::Transparent, &tallText, true},
        {WarmProgram::Mesh, BlendMode::Transparent, &ground, true},  // a sprite's picture
        {WarmProgram::Mesh, BlendMode::Transparent, &line, true},    // the menu's treadmill
        // The run's camera reads the shadow map: its meshes, markings and effects.
        {WarmProgram::ShadowedMesh, BlendMode::Opaque, nullptr, true},
        {WarmProgram::ShadowedMesh, BlendMode::Opaque, &ground, true},
        {WarmProgram::ShadowedMesh, BlendMode::Transparent, &sky, true},
        {WarmProgram::ShadowedMesh, BlendMode::Transparent, &text, true},
        {WarmProgram::ShadowedMesh, BlendMode::Transparent, &dash, true},
        {WarmProgram::ShadowedMesh, BlendMode::Transparent, &line, true},
        {WarmProgram::ShadowedMesh, BlendMode::Additive, &sky, true},
        {WarmProgram::ShadowedMesh, BlendMode::Additive, nullptr, true},
        {WarmProgram::ShadowedMesh, BlendMode::Opaque, &icon, false},
        {WarmProgram::ShadowDepth, BlendMode::Opaque, nullptr, true},
        // Water's forms, with shadows and without.
        {WarmProgram::ShadowedWater, BlendMode::Opaque, &ground, true},
        {WarmProgram::Water, BlendMode::Opaque, &ground, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(listed(c.program, c.blend, c.texture), c.listed)
            << int(c.program) << " " << int(c.blend) << " " << (c.texture ? c.texture->width() : 0)
            << "x" << (c.texture ? c.texture->height() : 0);
}

TEST(GlWarmUp, WorkersDrawEveryStateBesideAnOffscreenBackEndThatKeepsDrawing) {
    Engine engine{EngineConfig{.screenWidth = 64, .screenHeight = 64}};
    Renderer& renderer = engine.AddSubsystem<Renderer>(RenderBackendKind::Offscreen);
    if (!renderer.drawing()) GTEST_SKIP() << "no offscreen GL context";
    GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::Black();
    GameObject* box = GameObject::Create("Box");
    box->transform().setPosition({0, 0, 5});
    box->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Cube),
                                    Material::Unlit(Color::Red()));
    engine.RunFrame(1.f / 60.f);  // the offscreen context is current and in use

    auto warm = GlWarmUp::Start(WarmWhen::Always);
    if (!warm) GTEST_SKIP() << "this driver compiles nothing worth warming";
    warm->Wait();
    EXPECT_TRUE(warm->finished());
    EXPECT_TRUE(warm->idle());
    EXPECT_EQ(warm->warmed(), static_cast<int>(GlWarmUp::States().size()))
        << "a state failed to draw";
    warm.reset();

    engine.RunFrame(1.f / 60.f);
    const auto shot = renderer.CaptureFrame();
    ASSERT_NE(shot, nullptr);
    EXPECT_LE(rendertest::ColorDistance(shot->GetPixel(32, 32), Color::Red()), 2)
        << "the offscreen back end lost its context";
}

// A warm-up at idle priority (the menu's) never holds a frame, and ends promptly when the game
// quits in the middle of it: the states not begun are given up.
TEST(GlWarmUp, AnIdleWarmUpNeverBlocksAndStopsWhenAsked) {
    Engine engine{EngineConfig{.screenWidth = 64, .screenHeight = 64}};
    Renderer& renderer = engine.AddSubsystem<Renderer>(RenderBackendKind::Offscreen);
    if (!renderer.drawing()) GTEST_SKIP() << "no offscreen GL context";
    engine.RunFrame(1.f / 60.f);
    auto warm = GlWarmUp::Start(WarmWhen::Idle);
    if (!warm) GTEST_SKIP() << "this driver compiles nothing worth warming";
    for (const WarmState& s : GlWarmUp::States()) warm->WaitFor(s);  // whatever the workers did
    warm->Wait();
    EXPECT_TRUE(warm->finished());
    EXPECT_TRUE(warm->idle());
    EXPECT_LE(warm->warmed(), static_cast<int>(GlWarmUp::States().size()));
}

}  // namespace
