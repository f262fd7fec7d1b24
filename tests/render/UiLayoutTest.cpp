// Canvas layout (anchors, pivot, size, scale to the window) and the fill geometry of images.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/DrawList.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiGeometry.h"

using namespace engine;

namespace {

// Checks UI geometry as plain numbers, without running a frame. The layout tests place
// RectTransforms under a canvas and compare screenRect with rectangles worked out by hand, in
// pixels from the lower-left corner with y up. The fill tests let an Image write its triangles
// into a list, and Cover reduces them to an area and a centroid: the area tells how much is
// filled, the centroid on which side.
struct LayoutCase {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, size, pos;
    Rect at1280;  // expected screen rect on a 1280 x 720 window
};

// A rect's size is the span between its anchors plus `size`, and `pos` moves its pivot from the
// anchor. Top-right: the pivot lands at 1280 - 20, 720 - 10, and taking off 100 x 50 gives 1160,
// 660. Stretched: 1280 - 40 by 720 - 20 is 1240 x 700, centred, which leaves margins of 20 and 10.
TEST(CanvasLayout, AnchorsPivotAndSizeScaleWithTheWindow) {
    const LayoutCase cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {200, 80},
         {0, 0},
         {540, 320, 200, 80}},
        {"top-right corner, inset",
         {1, 1},
         {1, 1},
         {1, 1},
         {100, 50},
         {-20, -10},
         {1160, 660, 100, 50}},
        {"stretched with margins",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {-40, -20},
         {0, 0},
         {20, 10, 1240, 700}},
        {"bottom bar", {0, 0}, {1, 0}, {0.5f, 0}, {0, 90}, {0, 5}, {0, 5, 1280, 90}},
    };
    for (const LayoutCase& c : cases) {
        for (float k : {1.f, 2.f}) {  // the same layout at twice the resolution is twice as big
            // The window size is fixed when the engine is built, so each scale gets a new engine
            // and a new canvas. At k = 2 the centred case becomes 1080, 640, 400, 160.
            Engine e(EngineConfig{.screenWidth = int(1280 * k), .screenHeight = int(720 * k)});
            GameObject* canvas = GameObject::Create("Canvas");
            canvas->AddComponent<Canvas>();
            GameObject* o = GameObject::Create(c.name);
            o->transform().SetParent(&canvas->transform(), false);
            auto* rt = o->AddComponent<RectTransform>();
            rt->anchorMin = c.anchorMin;
            rt->anchorMax = c.anchorMax;
            rt->pivot = c.pivot;
            rt->sizeDelta = c.size;
            rt->setAnchoredPosition(c.pos);
            const Rect r = rt->screenRect();
            EXPECT_NEAR(r.x, c.at1280.x * k, 1e-3) << c.name << " x" << k;
            EXPECT_NEAR(r.y, c.at1280.y * k, 1e-3) << c.name << " x" << k;
            EXPECT_NEAR(r.width, c.at1280.width * k, 1e-3) << c.name << " x" << k;
            EXPECT_NEAR(r.height, c.at1280.height * k, 1e-3) << c.name << " x" << k;
            // Compared without k: only screenRect grows with the window.
            EXPECT_NEAR(rt->rect().width, c.at1280.width, 1e-3) << "rect() is in reference pixels";
        }
    }
}

TEST(CanvasLayout, ChildrenFollowTheirParentsScaleAndPosition) {
    Engine e;
    GameObject* canvas = GameObject::Create("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* panel = GameObject::Create("Panel");
    panel->transform().SetParent(&canvas->transform(), false);
    auto* prt = panel->AddComponent<RectTransform>();
    // Centred on 1280 x 720, the panel runs from x 440 to 840.
    prt->sizeDelta = {400, 200};
    GameObject* child = GameObject::Create("Child");
    child->transform().SetParent(&panel->transform(), false);
    auto* crt = child->AddComponent<RectTransform>();
    // Anchor and pivot are both at the lower left, so the child's corner coincides with the
    // panel's and shows directly where that has moved.
    crt->SetAnchor({0, 0});
    crt->pivot = {0, 0};
    crt->sizeDelta = {100, 100};
    EXPECT_EQ(crt->screenRect().x, 440);                // the panel's lower-left corner
    panel->transform().setLocalScale({0.5f, 0.5f, 1});  // an entry tween's midway
    const Rect half = crt->screenRect();
    // The panel shrinks about its centre at x 640: 400 becomes 200, so its left edge moves to 540,
    // and the child's 100 becomes 50.
    EXPECT_NEAR(half.x, 540, 1e-3);
    EXPECT_NEAR(half.width, 50, 1e-3);
    panel->transform().setLocalScale({0, 0, 1});
    // A scale of zero, as at the start of a tween, must give an empty rect and not an invalid
    // number.
    EXPECT_NEAR(crt->screenRect().width, 0, 1e-6);
    GameObject* loose = GameObject::Create("NoCanvas");
    EXPECT_EQ(loose->AddComponent<RectTransform>()->screenRect().width, 0) << "not under a canvas";
}

// Area and centroid of an image's triangles for a unit-square picture of 100 x 100.
struct Coverage {
    float area = 0;
    Vector2 centroid{0, 0};
};
// The rect is centred on the origin, so the sign of a centroid coordinate tells the side that is
// filled. Each call populates a new list, so a test can change the image and measure again.
Coverage Cover(const Image& img) {
    UiList list;
    UiMeshBuilder b(list, nullptr);
    img.Populate(b, Affine2D{}, Rect{-50, -50, 100, 100});
    Coverage c;
    // Every three vertices are one triangle. The bound also copes with an empty list, as size
    // minus 2 would wrap around.
    for (std::size_t i = 0; i + 2 < list.vertices.size(); i += 3) {
        const Vector2 p = list.vertices[i].position, q = list.vertices[i + 1].position,
                      r = list.vertices[i + 2].position;
        // Half the cross product of two edges; the absolute value makes the winding irrelevant.
        const float a = std::fabs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2;
        c.area += a;
        // Weighted by area, so the way the shape is cut into triangles does not shift the result.
        c.centroid += (p + q + r) / 3.f * a;
    }
    // With nothing drawn the centroid stays at 0, 0 instead of being divided by zero.
    if (c.area > 0) c.centroid /= c.area;
    return c;
}

TEST(ImageFill, RadialFillCoversItsShareStartingAtTheOrigin) {
    Image img;
    img.type = ImageType::Filled;
    img.fillMethod = FillMethod::Radial360;
    // Multiples of 1/8 of a turn end on corners or edge midpoints of a square: exact shares.
    for (float f : {0.f, 0.125f, 0.25f, 0.5f, 0.625f, 0.875f, 1.f}) {
        img.fillAmount = f;
        // One eighth of a turn from the bottom midpoint reaches a corner: a triangle of 50 x 50 /
        // 2 = 1250, an eighth of 10000.
        EXPECT_NEAR(Cover(img).area, f * 10000, 1e-2) << "fill " << f;
    }
    img.fillAmount = 0.5f;  // clockwise from the bottom: the left half
    // The exact value is -25, the middle of a half that runs from -50 to 0.
    EXPECT_LT(Cover(img).centroid.x, -20);
    EXPECT_NEAR(Cover(img).centroid.y, 0, 1e-3);
    img.fillClockwise = false;  // the right half
    EXPECT_GT(Cover(img).centroid.x, 20);
    img.fillClockwise = true;
    img.fillOrigin = 2;  // from the top, clockwise: the right half
    EXPECT_GT(Cover(img).centroid.x, 20);
    img.fillAmount = 0.25f;  // from the top a quarter clockwise: upper right
    EXPECT_GT(Cover(img).centroid.x, 0);
    EXPECT_GT(Cover(img).centroid.y, 0);
    img.fillAmount = 3.f;  // out of range: clamped, never more than the picture
    EXPECT_NEAR(Cover(img).area, 10000, 1e-2);
}

TEST(ImageFill, LinearFillsCutFromTheirOrigin) {
    Image img;
    img.type = ImageType::Filled;
    img.fillAmount = 0.3f;
    img.fillMethod = FillMethod::Horizontal;
    EXPECT_NEAR(Cover(img).area, 3000, 1e-2);
    // The filled strip runs from x -50 to -20, so its middle is -35; from the other end it is 20
    // to 50, middle 35.
    EXPECT_NEAR(Cover(img).centroid.x, -35, 1e-3);
    img.fillOrigin = 1;
    EXPECT_NEAR(Cover(img).centroid.x, 35, 1e-3);
    img.fillMethod = FillMethod::Vertical;
    // Set back to 0 because the horizontal check left it at 1; the strip now lies along the bottom
    // edge.
    img.fillOrigin = 0;
    EXPECT_NEAR(Cover(img).centroid.y, -35, 1e-3);
    img.type = ImageType::Simple;
    // fillAmount is still 0.3, but a Simple image ignores it and covers the full picture.
    EXPECT_NEAR(Cover(img).area, 10000, 1e-2);
    img.setColor(Color{1, 1, 1, 0});
    EXPECT_EQ(Cover(img).area, 0) << "invisible: nothing to draw";
}

}  // namespace
