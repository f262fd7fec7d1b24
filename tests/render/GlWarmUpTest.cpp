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
    EXPECT_EQ(warm->warmed(), static_cast<int>(WarmState::Count)) << "a state failed to draw";
    warm.reset();

    engine.RunFrame(1.f / 60.f);
    const auto shot = renderer.CaptureFrame();
    ASSERT_NE(shot, nullptr);
    EXPECT_LE(rendertest::ColorDistance(shot->GetPixel(32, 32), Color::Red()), 2)
        << "the offscreen back end lost its context";
}

}  // namespace
