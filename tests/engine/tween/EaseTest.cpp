/*
 * Checks the easing curves in three ways: against known values, at their ends, and against each
 * other. The first test walks a table of time and result, the second walks the enum by number, and
 * the third compares paired curves. They share no state and need no engine, as each check is a
 * plain call of ApplyEase. A new curve reaches the end checks through kEaseTypeCount, but needs
 * its own rows in the table and the list of pairs.
 */
#include <gtest/gtest.h>

#include "engine/tween/Ease.h"

using engine::ApplyEase;
using engine::EaseType;

namespace {

// One sample of one curve. OutCubic at 0.25, for example, is 1 - 0.75^3 = 0.578125. Results may
// lie outside 0 to 1, as the back, elastic, spring and punch rows show.
struct EaseCase {
    EaseType type;
    float t;
    float expected;
};

// Reference values worked out from the textbook formulas (Penner; the classic spring and punch).
const EaseCase kCases[] = {
    {EaseType::Linear, 0.3f, 0.3f},
    {EaseType::InQuad, 0.5f, 0.25f},
    {EaseType::OutQuad, 0.5f, 0.75f},
    {EaseType::InOutQuad, 0.25f, 0.125f},
    {EaseType::InOutQuad, 0.75f, 0.875f},
    {EaseType::InCubic, 0.5f, 0.125f},
    {EaseType::OutCubic, 0.25f, 0.578125f},
    {EaseType::InOutCubic, 0.25f, 0.0625f},
    {EaseType::InQuart, 0.5f, 0.0625f},
    {EaseType::OutQuart, 0.5f, 0.9375f},
    {EaseType::InOutQuart, 0.75f, 0.96875f},
    {EaseType::InQuint, 0.5f, 0.03125f},
    {EaseType::OutQuint, 0.5f, 0.96875f},
    {EaseType::InOutQuint, 0.25f, 0.015625f},
    {EaseType::InSine, 0.5f, 0.2928932f},
    {EaseType::OutSine, 0.5f, 0.7071068f},
    {EaseType::InOutSine, 0.25f, 0.1464466f},
    {EaseType::InExpo, 0.5f, 0.03125f},
    {EaseType::OutExpo, 0.5f, 0.96875f},
    {EaseType::OutExpo, 0.1f, 0.5f},
    {EaseType::InOutExpo, 0.25f, 0.015625f},
    {EaseType::InCirc, 0.5f, 0.1339746f},
    {EaseType::OutCirc, 0.5f, 0.8660254f},
    {EaseType::InOutCirc, 0.25f, 0.0669873f},
    {EaseType::InBack, 0.5f, -0.0876975f},
    {EaseType::OutBack, 0.5f, 1.0876975f},
    {EaseType::InOutBack, 0.25f, -0.0996818f},
    {EaseType::OutBounce, 0.5f, 0.765625f},
    {EaseType::OutBounce, 0.9f, 0.988125f},
    {EaseType::InBounce, 0.5f, 0.234375f},
    {EaseType::InOutBounce, 0.25f, 0.1171875f},
    {EaseType::OutElastic, 0.5f, 1.015625f},
    {EaseType::InElastic, 0.5f, -0.015625f},
    {EaseType::Spring, 0.5f, 1.0510158f},
    {EaseType::Punch, 0.1f, 0.4330127f},
    {EaseType::Punch, 0.5f, -0.0270633f},
};

}  // namespace

TEST(TweenEase, MatchesReferenceValues) {
    // The tolerance leaves room for expected values written to seven decimals.
    for (const EaseCase& c : kCases)
        EXPECT_NEAR(ApplyEase(c.type, c.t), c.expected, 2e-6f)
            << engine::EaseName(c.type) << " at t = " << c.t;
}

TEST(TweenEase, EveryCurveLandsExactlyOnItsEnds) {
    for (int i = 0; i < engine::kEaseTypeCount; ++i) {
        // The cast relies on the enum running from 0 without gaps.
        const auto type = static_cast<EaseType>(i);
        const float end = type == EaseType::Punch ? 0.f : 1.f;  // a punch returns to its start
        // Compared exactly, because a bare formula can miss its end: 2^(10(t - 1)) gives about
        // 0.001 at t = 0, which would be a visible jump.
        EXPECT_EQ(ApplyEase(type, 0.f), 0.f) << engine::EaseName(type);
        EXPECT_EQ(ApplyEase(type, 1.f), end) << engine::EaseName(type);
        // Out of range times are clamped rather than extrapolated.
        EXPECT_EQ(ApplyEase(type, -0.5f), 0.f) << engine::EaseName(type);
        EXPECT_EQ(ApplyEase(type, 1.5f), end) << engine::EaseName(type);
    }
}

TEST(TweenEase, InIsTheMirrorOfOut) {
    // For the symmetric families, in(t) = 1 - out(1 - t).
    const std::pair<EaseType, EaseType> pairs[] = {
        {EaseType::InQuad, EaseType::OutQuad},     {EaseType::InCubic, EaseType::OutCubic},
        {EaseType::InQuart, EaseType::OutQuart},   {EaseType::InQuint, EaseType::OutQuint},
        {EaseType::InSine, EaseType::OutSine},     {EaseType::InExpo, EaseType::OutExpo},
        {EaseType::InCirc, EaseType::OutCirc},     {EaseType::InBack, EaseType::OutBack},
        {EaseType::InBounce, EaseType::OutBounce}, {EaseType::InElastic, EaseType::OutElastic},
    };
    // Ten samples from 0.05 to 0.95, clear of the ends tested above. The tolerance absorbs the
    // rounding of the repeated sum and of 1 - t.
    for (auto [in, out] : pairs)
        for (float t = 0.05f; t < 1.f; t += 0.1f)
            EXPECT_NEAR(ApplyEase(in, t), 1.f - ApplyEase(out, 1.f - t), 1e-5f)
                << engine::EaseName(in) << " at " << t;
}
