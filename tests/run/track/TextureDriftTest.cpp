// The sea's ripples slide with game time, stay within one texture width and stop while paused.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Material.h"
#include "run/track/TextureDrift.h"

namespace {

TEST(TextureDrift, OffsetsSlideWithGameTimeAndWrapWithinOneTexture) {
    engine::Engine eng;
    auto mat = engine::Material::Lit();
    auto* drift = engine::GameObject::Create("Sea")->AddComponent<run::track::TextureDrift>();
    drift->drifts.push_back({mat, {0.25f, -0.5f}});
    drift->drifts.push_back({nullptr, {1, 1}});  // a missing material is skipped
    for (int i = 0; i < 60; ++i) eng.RunFrame(1.f / 60.f);
    // A second of motion.
    EXPECT_NEAR(mat->mainTextureOffset.x, 0.25f, 1e-3f);
    EXPECT_NEAR(mat->mainTextureOffset.y, 0.5f, 1e-3f);  // -0.5 wrapped into 0..1
    for (int i = 0; i < 600; ++i) eng.RunFrame(1.f / 60.f);
    EXPECT_GE(mat->mainTextureOffset.x, 0.f);
    EXPECT_LT(mat->mainTextureOffset.x, 1.f);
    const engine::Vector2 before = mat->mainTextureOffset;
    engine::Time::SetTimeScale(0.f);
    for (int i = 0; i < 30; ++i) eng.RunFrame(1.f / 60.f);
    engine::Time::SetTimeScale(1.f);
    EXPECT_EQ(mat->mainTextureOffset, before);
}

}  // namespace
