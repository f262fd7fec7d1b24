// The shadow map's fit to the camera's view: it covers the ground the camera sees out to the
// shadow distance, keeps every still point of the world at the same spot within its texel while
// the camera runs, sways and widens its view a little (no shimmering), bounds the casters by the
// light rays through the covered ground, and is absent when no receiver is in view. Also the
// quality names of the player's shadow setting.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/ShadowFit.h"
#include "engine/render/ShadowSettings.h"

using namespace engine;

namespace {

ShadowFitInput RunCamera() {
    ShadowFitInput in;
    in.position = {0, 6, -12};
    in.rotation = Euler(12, 0, 0);
    in.distance = 100;
    in.lowest = -1;
    in.highest = 40;
    in.lightDirection = Euler(50, -30, 0) * Vector3{0, 0, 1};
    return in;
}

// Where the camera's view through viewport point (x, y), both -1..1, meets the ground (y = 0).
std::optional<Vector3> GroundSeen(const ShadowFitInput& in, float x, float y) {
    const float t = std::tan(0.5f * in.fieldOfView * Mathf::Deg2Rad);
    const Vector3 d = in.rotation * glm::normalize(Vector3{x * t * in.aspect, y * t, 1});
    if (d.y >= -1e-4f) return std::nullopt;
    return in.position + d * (-in.position.y / d.y);
}

Vector3 OnMap(const ShadowBox& box, Vector3 p) {
    return Vector3(box.toMap * Vector4(p, 1));
}

TEST(ShadowFit, CoversTheGroundInViewAndBoundsItsCasters) {
    const ShadowFitInput in = RunCamera();
    ShadowFit fit;
    const auto box = fit.Fit(in);
    ASSERT_TRUE(box);
    const Vector3 light = glm::normalize(in.lightDirection);
    int covered = 0;
    for (float x = -1; x <= 1.001f; x += 0.25f)
        for (float y = -1; y <= 1.001f; y += 0.25f) {
            const auto g = GroundSeen(in, x, y);
            if (!g || glm::length(*g - in.position) > 0.95f * in.distance) continue;
            const Vector3 m = OnMap(*box, *g);
            EXPECT_TRUE(m.x > 0 && m.x < 1 && m.y > 0 && m.y < 1 && m.z > 0 && m.z < 1)
                << "ground at " << g->x << ", " << g->z << " maps to " << m.x << ", " << m.y;
            // Whatever stands on the sun's ray through it, even behind the camera, may cast.
            for (const float up : {5.f, 60.f}) {
                const Vector3 caster = *g - light * up;
                for (const Vector4& p : box->casterPlanes)
                    EXPECT_GE(glm::dot(Vector3(p), caster) + p.w, 0.f);
            }
            ++covered;
        }
    EXPECT_GT(covered, 20);
    const Vector3 aside{400, 0, 40};
    bool outside = false;
    for (const Vector4& p : box->casterPlanes) outside |= glm::dot(Vector3(p), aside) + p.w < 0;
    EXPECT_TRUE(outside);
}

TEST(ShadowFit, StillPointsKeepTheirPlaceInTheirTexelAsTheCameraMoves) {
    ShadowFitInput in = RunCamera();
    ShadowFit fit;
    const Vector3 still[] = {{3.3f, 0, 20.7f}, {-11, 2.5f, 35.1f}, {7.9f, 0.4f, 52.2f}};
    float texel = 0;
    Vector2 first[3];
    for (int step = 0; step < 40; ++step) {
        // Running on at an odd stride, changing lanes, bobbing, the view kicking wider and back.
        in.position = Vector3{11.f * std::sin(step * 0.4f), 6.f + 0.3f * std::sin(step * 1.3f),
                              -12.f + 0.377f * step};
        in.fieldOfView = 60.f + 2.f * std::sin(step * 0.7f);
        const auto box = fit.Fit(in);
        ASSERT_TRUE(box);
        if (step == 0) texel = box->texel;
        EXPECT_FLOAT_EQ(box->texel, texel) << "the box keeps its size";
        for (int i = 0; i < 3; ++i) {
            const Vector3 m =
                OnMap(*box, still[i]) * Vector3{float(box->mapWidth), float(box->mapHeight), 1};
            const Vector2 within{m.x - std::floor(m.x), m.y - std::floor(m.y)};
            if (step == 0) first[i] = within;
            EXPECT_NEAR(within.x, first[i].x, 2e-3f) << "step " << step;
            EXPECT_NEAR(within.y, first[i].y, 2e-3f) << "step " << step;
        }
    }
    // A much wider view needs a larger box.
    in.fieldOfView = 100.f;
    const auto wide = fit.Fit(in);
    ASSERT_TRUE(wide);
    EXPECT_GT(wide->texel, texel * 1.2f);
}

TEST(ShadowFit, NothingToFitWithoutReceiversInView) {
    ShadowFitInput in = RunCamera();
    in.position = {0, 80, 0};  // above the highest receiver, looking up into the sky
    in.rotation = Euler(-60, 0, 0);
    EXPECT_FALSE(ShadowFit().Fit(in));
    in = RunCamera();
    in.lightDirection = {0, 0, 0};
    EXPECT_FALSE(ShadowFit().Fit(in));
}

TEST(ShadowSettingsNames, QualityNamesInAnyCaseAndNothingElse) {
    const struct {
        const char* text;
        std::optional<ShadowQuality> quality;
    } cases[] = {{"low", ShadowQuality::Low},   {"Medium", ShadowQuality::Medium},
                 {"HIGH", ShadowQuality::High}, {"", std::nullopt},
                 {"ultra", std::nullopt},       {"high ", std::nullopt},
                 {"lo", std::nullopt}};
    for (const auto& c : cases)
        EXPECT_EQ(ShadowSettings::ParseQuality(c.text), c.quality) << c.text;
    ShadowSettings s;
    EXPECT_TRUE(s.enabled);
    EXPECT_EQ(s.quality, ShadowQuality::Medium);
    s.quality = ShadowQuality::Low;
    EXPECT_LT(s.mapSize(), ShadowSettings{.quality = ShadowQuality::High}.mapSize());
    EXPECT_LT(s.taps(), ShadowSettings{.quality = ShadowQuality::High}.taps());
}

}  // namespace
