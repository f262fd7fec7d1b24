// The pages' shared look: every drawn glyph is a distinct white shape on a clear ground; a 3D
// page button's too-long caption shrinks into its face once drawn (on the offscreen GL back end,
// skipped where no context can be made) and grows back when the caption gets short again; a
// press sinks the button's cap onto its lip until the press is let go.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "frontend/LabelFit.h"
#include "frontend/PressDip.h"
#include "scenes/frontend/Widgets.h"
#include "scenes/media/Pictures.h"
#include "tests/render/RenderTestSupport.h"

namespace {

using engine::GameObject;
using media::Pic;

const std::vector<Pic> kGlyphs = {Pic::GlyphPlay,   Pic::GlyphBack, Pic::GlyphGear,
                                  Pic::GlyphSound,  Pic::GlyphMute, Pic::GlyphBag,
                                  Pic::GlyphTrophy, Pic::GlyphHome, Pic::GlyphRunner};

TEST(Glyphs, EachIsADistinctWhiteShapeOnAClearGround) {
    std::vector<std::vector<bool>> masks;
    for (Pic pic : kGlyphs) {
        SCOPED_TRACE(static_cast<int>(pic));
        const auto t = media::PictureTexture(pic);
        ASSERT_TRUE(t);
        int inked = 0;
        std::vector<bool> mask;
        for (int y = 0; y < t->height(); ++y)
            for (int x = 0; x < t->width(); ++x) {
                const engine::Color c = t->GetPixel(x, y);
                const bool solid = c.a > 0.9f;
                mask.push_back(solid);
                if (!solid) continue;
                ++inked;
                EXPECT_GT(c.r, 0.9f);  // the solid part is the white shape, not its edge
            }
        EXPECT_FLOAT_EQ(t->GetPixel(0, 0).a, 0.f);  // a clear corner
        const float share = static_cast<float>(inked) / static_cast<float>(mask.size());
        EXPECT_GT(share, 0.08f);
        EXPECT_LT(share, 0.6f);
        masks.push_back(std::move(mask));
    }
    for (std::size_t a = 0; a < masks.size(); ++a)
        for (std::size_t b = a + 1; b < masks.size(); ++b) {
            int differ = 0;
            for (std::size_t i = 0; i < masks[a].size(); ++i) differ += masks[a][i] != masks[b][i];
            EXPECT_GT(differ, static_cast<int>(masks[a].size() / 20)) << a << " and " << b;
        }
}

class PageButton : public ::testing::Test {
  protected:
    engine::Engine engine{engine::EngineConfig{.screenWidth = 320, .screenHeight = 180}};
    engine::Renderer& renderer =
        engine.AddSubsystem<engine::Renderer>(engine::RenderBackendKind::Offscreen);
    rendertest::InputQueue input{engine};

    GameObject* Make(const std::string& label) {
        GameObject* cam = GameObject::Create("Camera");
        cam->transform().setPosition({0, 0, -6});
        cam->AddComponent<engine::Camera>();
        return scenes::frontend::Button3D({.name = "runners",
                                           .label = label,
                                           .size = {1.4f, 0.5f, 0.1f},
                                           .face = scenes::frontend::kBlue,
                                           .labelSize = 0.06f});
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.f / 60.f);
    }
};

TEST_F(PageButton, ALongCaptionShrinksIntoTheFaceAndGrowsBackWhenShort) {
    if (!renderer.drawing()) GTEST_SKIP() << "no offscreen GL context";
    GameObject* button = Make("RUNNERS AND MORE");
    auto* fit = button->GetComponent<frontend::LabelFit>();
    ASSERT_NE(fit, nullptr);
    engine::TextMesh* label = fit->label.get();
    ASSERT_NE(label, nullptr);
    Frames(3);
    EXPECT_LT(label->characterSize, 0.06f);
    EXPECT_LE(label->size().x, 1.4f - 0.2f);  // inside the face, clear of its round ends
    EXPECT_GT(label->size().x, 0.7f);         // shrunk to fit, not to nothing

    label->text = "GO";
    Frames(3);
    EXPECT_FLOAT_EQ(label->characterSize, 0.06f);  // back to its designed size, no larger
}

TEST_F(PageButton, APressSinksTheCapUntilItIsLetGo) {
    GameObject* button = Make("PLAY");
    auto* dip = button->GetComponent<frontend::PressDip>();
    ASSERT_NE(dip, nullptr);
    ASSERT_FALSE(dip->parts.empty());
    GameObject* cap = dip->parts.front().get();
    ASSERT_NE(cap, nullptr);
    // The caption sinks with the cap and stays the root's own child, where pages look for it.
    GameObject* label = GameObject::Find("runnersLabel");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->transform().parent(), &button->transform());
    const float labelRest = label->transform().localPosition().y;
    const engine::Vector3 rest = cap->transform().localPosition();

    input.Down({160, 90});
    Frames(1);
    dip->OnMouseDown();  // the page's ray found the button
    EXPECT_TRUE(dip->pressed());
    EXPECT_LT(cap->transform().localPosition().y, rest.y);
    EXPECT_GT(cap->transform().localPosition().z, rest.z);  // into the lip, away from the viewer
    EXPECT_LT(label->transform().localPosition().y, labelRest);
    Frames(2);  // held: it stays down
    EXPECT_TRUE(dip->pressed());

    input.Up({160, 90});
    Frames(2);
    EXPECT_FALSE(dip->pressed());
    EXPECT_EQ(cap->transform().localPosition(), rest);
    EXPECT_FLOAT_EQ(label->transform().localPosition().y, labelRest);
}

}  // namespace
