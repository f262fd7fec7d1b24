// The smaller levels of a picture made on the CPU: their sizes down to 1 x 1, means that keep a
// flat colour flat and average a pattern to its mean on even and odd sides, and a minified
// mipmapped texture drawn by the GL back end with those levels (also after it shrank).
#include <gtest/gtest.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/detail/MipChain.h"
#include "tests/render/RenderTestSupport.h"

using namespace engine;

namespace {

// A w x h picture whose pixel (x, y) is black or white as a checkerboard, alpha 255.
std::vector<std::uint8_t> Checker(int w, int h) {
    std::vector<std::uint8_t> px(std::size_t(w) * h * 4, 255);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x + y) % 2)
                for (int c = 0; c < 3; ++c) px[(std::size_t(y) * w + x) * 4 + c] = 0;
    return px;
}

TEST(MipChain, LevelsHalveDownToOnePixelAndKeepTheMean) {
    struct Case {
        int w, h;
        std::vector<std::pair<int, int>> sizes;
    };
    const Case cases[] = {
        {4, 4, {{2, 2}, {1, 1}}},
        {5, 3, {{2, 1}, {1, 1}}},
        {1, 128, {{1, 64}, {1, 32}, {1, 16}, {1, 8}, {1, 4}, {1, 2}, {1, 1}}},
        {40, 40, {{20, 20}, {10, 10}, {5, 5}, {2, 2}, {1, 1}}},
    };
    for (const Case& c : cases) {
        // A flat colour stays exactly that colour at every level, odd sides included.
        std::vector<std::uint8_t> flat(std::size_t(c.w) * c.h * 4);
        for (std::size_t i = 0; i < flat.size(); i += 4)
            flat[i] = 200, flat[i + 1] = 10, flat[i + 2] = 77, flat[i + 3] = 128;
        const auto levels = MakeMipChain(c.w, c.h, flat);
        ASSERT_EQ(levels.size(), c.sizes.size()) << c.w << "x" << c.h;
        for (std::size_t i = 0; i < levels.size(); ++i) {
            EXPECT_EQ(std::pair(levels[i].width, levels[i].height), c.sizes[i]);
            ASSERT_EQ(levels[i].rgba.size(), std::size_t(levels[i].width) * levels[i].height * 4);
            for (std::size_t p = 0; p < levels[i].rgba.size(); p += 4)
                ASSERT_EQ(levels[i].rgba[p] + levels[i].rgba[p + 1] + levels[i].rgba[p + 2] +
                              levels[i].rgba[p + 3],
                          200 + 10 + 77 + 128)
                    << c.w << "x" << c.h << " level " << i + 1;
        }
        // A checkerboard becomes its mean grey by the last level (and, on even sides, at once).
        const auto checker = MakeMipChain(c.w, c.h, Checker(c.w, c.h));
        if (c.w == 1) continue;  // a 1-wide column of a checkerboard is its own pattern
        EXPECT_NEAR(checker.back().rgba[0], 128, 12) << c.w << "x" << c.h;
        if (c.w % 2 == 0 && c.h % 2 == 0) {
            EXPECT_NEAR(checker.front().rgba[0], 128, 1);
        }
    }
}

TEST(MipChain, NothingForOnePixelOrAMismatchedBuffer) {
    EXPECT_TRUE(MakeMipChain(1, 1, std::vector<std::uint8_t>(4, 9)).empty());
    EXPECT_TRUE(MakeMipChain(4, 4, std::vector<std::uint8_t>(15, 9)).empty());
    EXPECT_TRUE(MakeMipChain(0, 4, std::vector<std::uint8_t>()).empty());
}

TEST(MipChain, AMinifiedTextureDrawsItsMeanAlsoAfterItShrank) {
    Engine engine{EngineConfig{.screenWidth = 64, .screenHeight = 64}};
    Renderer& renderer = engine.AddSubsystem<Renderer>(RenderBackendKind::Offscreen);
    if (!renderer.drawing()) GTEST_SKIP() << "no offscreen GL context";
    GameObject::Create("Camera")->AddComponent<Camera>()->backgroundColor = Color::Red();
    // A 64-pixel checkerboard squeezed onto about 8 x 8 screen pixels: only its small levels
    // draw, and an incomplete chain would draw black.
    auto tex = Texture::FromPixels(64, 64, Checker(64, 64));
    GameObject* quad = GameObject::Create("Quad");
    quad->transform().setPosition({0, 0, 10});
    quad->transform().setLocalScale(Vector3(1.5f));
    quad->AddComponent<MeshRenderer>(Mesh::Primitive(PrimitiveType::Quad),
                                     Material::Unlit(Color::White()))
        ->material()
        ->mainTexture = tex;
    for (const int size : {64, 16}) {
        if (size != 64) {
            tex->Reinitialize(size, size);
            ASSERT_TRUE(tex->SetPixels(Checker(size, size)));
        }
        engine.RunFrame(1.f / 60.f);
        const auto shot = renderer.CaptureFrame();
        ASSERT_NE(shot, nullptr);
        const Color mid = shot->GetPixel(32, 32);
        EXPECT_NEAR(mid.r, 0.5f, 0.12f) << size << "-pixel picture";
        EXPECT_NEAR(mid.g, 0.5f, 0.12f) << size << "-pixel picture";
    }
}

}  // namespace
