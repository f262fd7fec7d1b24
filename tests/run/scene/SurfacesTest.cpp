// The run's procedural textures: every ground and wood texture tiles without a seam and is
// mip-mapped, the planks show dark gaps between their boards, and the painted road markings are
// opaque in the middle, clear at the margin, soft at the edge and laid flat on the road.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "scenes/run/Markings.h"
#include "scenes/run/Surfaces.h"
#include "tests/run/RunTestSupport.h"

namespace {

using scenes::run::Paint;
using scenes::run::Surface;

float Grey(const engine::Texture& t, int x, int y) {
    return t.GetPixel(x, y).r;
}

// The mean step between neighbouring texels inside the picture, and the largest step across the
// wrap (last column to first, last row to first).
struct Steps {
    float inside = 0, wrap = 0;
};
Steps Measure(const engine::Texture& t) {
    Steps s;
    const int w = t.width(), h = t.height();
    int n = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x + 1 < w; ++x, ++n)
            s.inside += std::fabs(Grey(t, x + 1, y) - Grey(t, x, y));
    s.inside /= static_cast<float>(n);
    float wrapSum = 0;
    for (int y = 0; y < h; ++y) wrapSum += std::fabs(Grey(t, 0, y) - Grey(t, w - 1, y));
    for (int x = 0; x < w; ++x) wrapSum += std::fabs(Grey(t, x, 0) - Grey(t, x, h - 1));
    s.wrap = wrapSum / static_cast<float>(w + h);
    return s;
}

TEST(Surfaces, EveryTextureTilesWithoutASeamAndIsMipMapped) {
    for (int i = 0; i < scenes::run::kSurfaceCount; ++i) {
        SCOPED_TRACE(i);
        const auto t = scenes::run::SurfaceTexture(static_cast<Surface>(i));
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->mipmaps);
        EXPECT_EQ(t->wrapMode, engine::TextureWrapMode::Repeat);
        // Across the wrap the picture changes no more than between neighbours inside it (twice
        // the mean leaves room for a seam of the pattern, such as a paving joint, at the edge).
        const Steps s = Measure(*t);
        EXPECT_LE(s.wrap, 2.f * s.inside + 0.01f);
        // Around white, so it shades the material's colour without changing its hue or darkening
        // it much.
        float sum = 0;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) sum += Grey(*t, x, y);
        const float mean = sum / static_cast<float>(t->width() * t->height());
        EXPECT_GT(mean, 0.65f);
        EXPECT_LT(mean, 1.f);
    }
}

TEST(Surfaces, PlanksHaveDarkGapsBetweenTheirBoards) {
    const auto t = scenes::run::SurfaceTexture(Surface::Planks);
    // Rows of the board boundaries (four boards across v) against the rows midway in a board.
    const auto rowMean = [&](int y) {
        float sum = 0;
        for (int x = 0; x < t->width(); ++x) sum += Grey(*t, x, y);
        return sum / static_cast<float>(t->width());
    };
    const int board = t->height() / 4;
    for (int b = 0; b < 4; ++b) {
        SCOPED_TRACE(b);
        EXPECT_LT(rowMean(b * board), 0.8f * rowMean(b * board + board / 2));
    }
    // The grain runs along u: neighbours along a board differ less than across it.
    float along = 0, across = 0;
    for (int y = 4; y < board - 4; ++y)
        for (int x = 0; x + 1 < t->width(); ++x) {
            along += std::fabs(Grey(*t, x + 1, y) - Grey(*t, x, y));
            across += std::fabs(Grey(*t, x, y + 1) - Grey(*t, x, y));
        }
    EXPECT_LT(along, across);
}

TEST(Markings, PaintIsOpaqueInTheMiddleClearAtTheMarginAndSoftAtTheEdge) {
    for (Paint kind : {Paint::Dash, Paint::Line}) {
        SCOPED_TRACE(kind == Paint::Dash ? "dash" : "line");
        const auto t = scenes::run::PaintTexture(kind);
        ASSERT_TRUE(t);
        EXPECT_TRUE(t->mipmaps);
        EXPECT_GT(t->anisoLevel, 1);
        const int w = t->width(), h = t->height();
        EXPECT_FLOAT_EQ(t->GetPixel(w / 2, h / 2).a, 1.f);
        EXPECT_FLOAT_EQ(t->GetPixel(0, h / 2).a, 0.f);
        EXPECT_FLOAT_EQ(t->GetPixel(w - 1, h / 2).a, 0.f);
        // Some texel across the middle row is part covered: the edge is a ramp, not a step.
        bool soft = false;
        for (int x = 0; x < w; ++x) {
            const float a = t->GetPixel(x, h / 2).a;
            soft = soft || (a > 0.1f && a < 0.9f);
        }
        EXPECT_TRUE(soft);
        // A dash ends before the picture does; a line runs on to repeat along the road.
        EXPECT_FLOAT_EQ(t->GetPixel(w / 2, 0).a, kind == Paint::Dash ? 0.f : 1.f);
    }
}

class PaintedStroke : public runtest::RunFixture {};

TEST_F(PaintedStroke, LiesFlatFacingUpAndCoversItsSize) {
    const auto painted = scenes::run::PaintMaterial(engine::Material::Lit({1, 1, 0}), Paint::Dash);
    EXPECT_TRUE(painted->transparent());
    EXPECT_FLOAT_EQ(painted->color.g, 1.f);  // the theme's colour stays
    engine::GameObject* road = engine::GameObject::Create("Road");
    engine::GameObject* dash =
        scenes::run::PaintStroke(road, "Marking", {2, 0.01f, 30}, {0.35f, 8.f}, painted);
    const engine::Vector3 facing = dash->transform().rotation() * engine::Vector3{0, 0, -1};
    EXPECT_NEAR(facing.y, 1.f, 1e-4f);
    // The quad (1 x 1 before scaling) is larger than the paint by the clear margin, so its own
    // edges never show.
    const engine::Vector3 size = dash->transform().localScale();
    EXPECT_GT(size.x, 0.35f * 1.5f);
    EXPECT_GT(size.y, 8.f);
    EXPECT_LT(size.y, 8.f * 1.25f);
    EXPECT_NEAR(dash->transform().position().z, 30.f, 1e-4f);
}

}  // namespace
