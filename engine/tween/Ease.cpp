/*
 * Computes tween progress from a curve type and a time, without any state. ApplyEase clamps the
 * time, answers punch, linear and both ends itself, and passes the rest to Curved, which hands the
 * types it does not list to Polynomial. The curve helpers therefore rely on t lying strictly
 * between 0 and 1, and some of them are slightly off at the ends. Adding a type means extending
 * the enum, one of the switches and the name table together.
 */
#include "engine/tween/Ease.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kBackOvershoot = 1.70158f;  // Penner's s: about 10 % overshoot
constexpr float kElasticPeriod = 0.3f;

// Four parabolas that meet at height 1. As k equals w * w, the first one reaches exactly 1 at t =
// 1 / w; the later ones are centred on 1.5 / w, 2.25 / w and 2.625 / w, with low points of 0.75,
// 0.9375 and 0.984375. For t = 0.5 the second applies: t becomes about -0.0455 and the result is
// 0.0156 + 0.75 = 0.7656.
float OutBounce(float t) {
    constexpr float k = 7.5625f, w = 2.75f;
    if (t < 1.f / w) return k * t * t;
    if (t < 2.f / w) {
        t -= 1.5f / w;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / w) {
        t -= 2.25f / w;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / w;
    return k * t * t + 0.984375f;
}
float InBounce(float t) {
    return 1.f - OutBounce(1.f - t);
}

// Penner's elastic with amplitude 1 (so s = period / 4). Exact ends are handled by ApplyEase.
float InElastic(float t) {
    const float p = kElasticPeriod, s = p / 4.f;
    const float u = t - 1.f;
    // At t = 1 the sine is sin(-pi / 2) = -1, which gives 1. At t = 0 a rest of about -0.0005
    // remains, which is why ApplyEase pins that end.
    return -(std::exp2(10.f * u) * std::sin((u - s) * 2.f * kPi / p));
}
float OutElastic(float t) {
    const float p = kElasticPeriod, s = p / 4.f;
    // The shift s makes the sine start at -1, so the curve begins at 1 - 1 = 0; at t = 1 it is
    // still about 0.0005 too high.
    return std::exp2(-10.f * t) * std::sin((t - s) * 2.f * kPi / p) + 1.f;
}
float InOutElastic(float t) {
    const float p = kElasticPeriod * 1.5f, s = p / 4.f;
    const float u = t * 2.f - 1.f;
    // In the middle u is 0 and the wave is -1, so both branches give 0.5 and join without a step.
    const float wave = std::sin((u - s) * 2.f * kPi / p);
    if (u < 0.f) return -0.5f * std::exp2(10.f * u) * wave;
    return 0.5f * std::exp2(-10.f * u) * wave + 1.f;
}

float InOutBack(float t) {
    // Each half is drawn at half height, which would also halve the overshoot to about 5 %. The
    // factor 1.525 enlarges s to about 2.59 and brings it back to about 10 %.
    const float s = kBackOvershoot * 1.525f;
    t *= 2.f;
    if (t < 1.f) return 0.5f * (t * t * ((s + 1.f) * t - s));
    t -= 2.f;
    return 0.5f * (t * t * ((s + 1.f) * t + s) + 2.f);
}

// The classic spring: a sine whose frequency rises over time, damped by (1 - t)^2.2 and stretched
// so that it overshoots early and settles exactly on 1.
float Spring(float t) {
    // pow with a fractional exponent needs 1 - t not to be negative, which the clamp in ApplyEase
    // ensures. The last factor falls from 2.2 to 1, so at t = 1 just t itself is left.
    return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1.f - t, 2.2f) + t) *
           (1.f + 1.2f * (1.f - t));
}

// The classic punch: an exponentially decaying sine of period 0.3 that starts and ends at 0.
float Punch(float t) {
    // Without this the sine would leave about 0.0008 at t = 1, and a punch would not end where it
    // began. The first jolt is about 0.59 at t = 0.075.
    if (t >= 1.f) return 0.f;
    return std::exp2(-10.f * t) * std::sin(t * 2.f * kPi / kElasticPeriod);
}

float InOutPower(float t, int power) {
    // 0.5 * (2t)^n on the first half, mirrored on the second.
    if (t < 0.5f) return 0.5f * std::pow(2.f * t, static_cast<float>(power));
    // With power 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; both halves meet at 0.5.
    return 1.f - 0.5f * std::pow(2.f - 2.f * t, static_cast<float>(power));
}

float Polynomial(EaseType type, float t) {
    const float u = 1.f - t;
    switch (type) {
        case EaseType::InQuad:
            return t * t;
        case EaseType::OutQuad:
            return 1.f - u * u;
        case EaseType::InOutQuad:
            return InOutPower(t, 2);
        case EaseType::InCubic:
            return t * t * t;
        case EaseType::OutCubic:
            return 1.f - u * u * u;
        case EaseType::InOutCubic:
            return InOutPower(t, 3);
        case EaseType::InQuart:
            return t * t * t * t;
        case EaseType::OutQuart:
            return 1.f - u * u * u * u;
        case EaseType::InOutQuart:
            return InOutPower(t, 4);
        case EaseType::InQuint:
            return t * t * t * t * t;
        case EaseType::OutQuint:
            return 1.f - u * u * u * u * u;
        case EaseType::InOutQuint:
            return InOutPower(t, 5);
        default:
            // Also the answer for a value outside the enum, which then behaves as linear.
            return t;
    }
}

float Curved(EaseType type, float t) {
    const float s = kBackOvershoot;
    switch (type) {
        case EaseType::InSine:
            return 1.f - std::cos(t * kPi / 2.f);
        case EaseType::OutSine:
            return std::sin(t * kPi / 2.f);
        case EaseType::InOutSine:
            return -0.5f * (std::cos(kPi * t) - 1.f);
        case EaseType::InExpo:
            // Gives 1/1024 rather than 0 at t = 0; OutExpo falls short of 1 by the same amount at
            // t = 1.
            return std::exp2(10.f * (t - 1.f));
        case EaseType::OutExpo:
            return 1.f - std::exp2(-10.f * t);
        case EaseType::InOutExpo:
            return t < 0.5f ? 0.5f * std::exp2(20.f * t - 10.f)
                            : 1.f - 0.5f * std::exp2(10.f - 20.f * t);
        case EaseType::InCirc:
            return 1.f - std::sqrt(1.f - t * t);
        case EaseType::OutCirc:
            return std::sqrt(1.f - (t - 1.f) * (t - 1.f));
        case EaseType::InOutCirc:
            return t < 0.5f ? 0.5f * (1.f - std::sqrt(1.f - 4.f * t * t))
                            : 0.5f * (std::sqrt(1.f - (2.f * t - 2.f) * (2.f * t - 2.f)) + 1.f);
        case EaseType::InBack:
            // Negative while t is below s / (s + 1), about 0.63, and lowest at about -0.1 near t =
            // 0.42.
            return t * t * ((s + 1.f) * t - s);
        case EaseType::OutBack: {
            const float u = t - 1.f;
            return u * u * ((s + 1.f) * u + s) + 1.f;
        }
        case EaseType::InOutBack:
            return InOutBack(t);
        case EaseType::InBounce:
            return InBounce(t);
        case EaseType::OutBounce:
            return OutBounce(t);
        case EaseType::InOutBounce:
            // Each half replays a full bounce at double speed and half height: t = 0.75 gives 0.5
            // * OutBounce(0.5) + 0.5, about 0.883.
            return t < 0.5f ? 0.5f * InBounce(2.f * t) : 0.5f * OutBounce(2.f * t - 1.f) + 0.5f;
        case EaseType::InElastic:
            return InElastic(t);
        case EaseType::OutElastic:
            return OutElastic(t);
        case EaseType::InOutElastic:
            return InOutElastic(t);
        case EaseType::Spring:
            return Spring(t);
        default:
            return Polynomial(type, t);
    }
}

}  // namespace

float ApplyEase(EaseType type, float t) {
    t = std::clamp(t, 0.f, 1.f);
    // Must come before the ends are pinned, or a punch would return 1 at t = 1 instead of 0.
    if (type == EaseType::Punch) return Punch(t);
    if (type == EaseType::Linear) return t;
    // Pin the ends: expo and elastic only approach them, and the rest should not drift by rounding.
    if (t <= 0.f) return 0.f;
    if (t >= 1.f) return 1.f;
    return Curved(type, t);
}

const char* EaseName(EaseType type) {
    // Indexed by the enum's value, so the order must match EaseType exactly. A name left out still
    // compiles: the later ones shift and the last slot is null.
    static constexpr const char* kNames[kEaseTypeCount] = {
        "linear",         "spring",           "easeInQuad",     "easeOutQuad",     "easeInOutQuad",
        "easeInCubic",    "easeOutCubic",     "easeInOutCubic", "easeInQuart",     "easeOutQuart",
        "easeInOutQuart", "easeInQuint",      "easeOutQuint",   "easeInOutQuint",  "easeInSine",
        "easeOutSine",    "easeInOutSine",    "easeInExpo",     "easeOutExpo",     "easeInOutExpo",
        "easeInCirc",     "easeOutCirc",      "easeInOutCirc",  "easeInBack",      "easeOutBack",
        "easeInOutBack",  "easeInBounce",     "easeOutBounce",  "easeInOutBounce", "easeInElastic",
        "easeOutElastic", "easeInOutElastic", "punch",
    };
    const int i = static_cast<int>(type);
    return (i >= 0 && i < kEaseTypeCount) ? kNames[i] : "unknown";
}

}  // namespace engine
