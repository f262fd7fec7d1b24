// Sliced images: the corners keep their pixel size and texture corner on a rectangle of any size,
// only the middle stretches, the borders shrink together on a rectangle smaller than both, and the
// whole rectangle is covered exactly once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "engine/render/DrawList.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiGeometry.h"

namespace {

using namespace engine;

struct Mesh2D {
    float area = 0;
    float minX = 1e9f, maxX = -1e9f;
    std::vector<UiVertex> vertices;
};

Mesh2D Build(const Image& img, const Rect& r) {
    UiList list;
    UiMeshBuilder b(list, nullptr);
    img.Populate(b, Affine2D{}, r);
    Mesh2D m;
    m.vertices = list.vertices;
    for (std::size_t i = 0; i + 2 < list.vertices.size(); i += 3) {
        const Vector2 p = list.vertices[i].position, q = list.vertices[i + 1].position,
                      s = list.vertices[i + 2].position;
        m.area += std::fabs((q.x - p.x) * (s.y - p.y) - (s.x - p.x) * (q.y - p.y)) / 2;
    }
    for (const UiVertex& v : list.vertices) {
        m.minX = std::min(m.minX, v.position.x);
        m.maxX = std::max(m.maxX, v.position.x);
    }
    return m;
}

// The uv at the first vertex found at screen point p.
std::optional<Vector2> UvAt(const Mesh2D& m, Vector2 p) {
    for (const UiVertex& v : m.vertices)
        if (glm::length(v.position - p) < 1e-3f) return v.uv;
    return std::nullopt;
}

TEST(SlicedImage, CornersKeepTheirSizeAndOnlyTheMiddleStretches) {
    Image img(Sprite::Create(std::make_shared<Texture>(40, 40)));
    img.type = ImageType::Sliced;
    img.border = {10, 10, 10, 10};
    struct Case {
        Rect rect;
        float inner;  // expected screen size of a border
    };
    const Case cases[] = {
        {{0, 0, 300, 60}, 10.f},  // wide button: corners at 10 px
        {{0, 0, 40, 40}, 10.f},   // the sprite's own size
        {{0, 0, 10, 30}, 5.f},    // narrower than both borders: they halve together
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rect.width);
        const Mesh2D m = Build(img, c.rect);
        EXPECT_EQ(m.vertices.size() % 6, 0u);
        EXPECT_NEAR(m.area, c.rect.width * c.rect.height, 1e-2f);  // covered once, no overlap
        EXPECT_NEAR(m.minX, 0.f, 1e-4f);
        EXPECT_NEAR(m.maxX, c.rect.width, 1e-4f);
        // The inner corner of the lower-left border sits `inner` in and maps to the texture's
        // 10-pixel mark (a quarter of 40).
        const auto uv = UvAt(m, {c.inner, c.inner});
        ASSERT_TRUE(uv.has_value());
        EXPECT_NEAR(uv->x, 0.25f, 1e-5f);
        EXPECT_NEAR(uv->y, 0.25f, 1e-5f);
        if (c.rect.width <= 2 * c.inner) continue;  // no middle column: the point is shared
        const auto far = UvAt(m, {c.rect.width - c.inner, c.rect.height - c.inner});
        ASSERT_TRUE(far.has_value());
        EXPECT_NEAR(far->x, 0.75f, 1e-5f);
    }
}

TEST(SlicedImage, WithoutASpriteItIsAPlainRectangle) {
    Image img;
    img.type = ImageType::Sliced;
    img.border = {10, 10, 10, 10};
    const Mesh2D m = Build(img, {0, 0, 100, 50});
    EXPECT_EQ(m.vertices.size(), 6u);
    EXPECT_NEAR(m.area, 5000.f, 1e-2f);
}

}  // namespace
