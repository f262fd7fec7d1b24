// PaintShapes — the signed distances and colour blends the painted pictures are drawn with
// (Pictures.cpp and Glyphs.cpp). Distances are in picture units (the square spans -1..1), negative
// inside a shape; Cover turns a distance in pixels into a one-pixel soft coverage.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/core/Math.h"

namespace media::detail {

using engine::Color;
inline constexpr float kPi = std::numbers::pi_v<float>;

// Coverage of a shape given its signed distance in pixels (negative inside), one pixel soft.
inline float Cover(float d) {
    return std::clamp(0.5f - d, 0.f, 1.f);
}

// Straight-alpha "over".
inline Color Over(const Color& top, const Color& under) {
    const float a = top.a + under.a * (1.f - top.a);
    if (a <= 0.f) return Color::Clear();
    auto mix = [&](float t, float u) { return (t * top.a + u * under.a * (1.f - top.a)) / a; };
    return {mix(top.r, under.r), mix(top.g, under.g), mix(top.b, under.b), a};
}

inline Color Mix(const Color& a, const Color& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

inline Color WithAlpha(Color c, float a) {
    c.a *= a;
    return c;
}

inline float Circle(float x, float y, float cx, float cy, float r) {
    return std::hypot(x - cx, y - cy) - r;
}

inline float Box(float x, float y, float cx, float cy, float hw, float hh, float round = 0.f) {
    const float qx = std::abs(x - cx) - hw + round, qy = std::abs(y - cy) - hh + round;
    return std::hypot(std::max(qx, 0.f), std::max(qy, 0.f)) + std::min(std::max(qx, qy), 0.f) -
           round;
}

// Distance to the segment a-b.
inline float Segment(float x, float y, float ax, float ay, float bx, float by) {
    const float vx = bx - ax, vy = by - ay, wx = x - ax, wy = y - ay;
    const float t = std::clamp((wx * vx + wy * vy) / (vx * vx + vy * vy), 0.f, 1.f);
    return std::hypot(wx - vx * t, wy - vy * t);
}

// Distance to a triangle (negative inside).
inline float Triangle(float x, float y, std::array<float, 6> p) {
    float d = 1e9f;
    float sign = 1.f;
    for (int k = 0; k < 3; ++k) {
        const int n = (k + 1) % 3;
        d = std::min(d, Segment(x, y, p[2 * k], p[2 * k + 1], p[2 * n], p[2 * n + 1]));
        const float cross = (p[2 * n] - p[2 * k]) * (y - p[2 * k + 1]) -
                            (p[2 * n + 1] - p[2 * k + 1]) * (x - p[2 * k]);
        if (cross < 0) sign = -1.f;
    }
    // Inside when all edge crosses agree (counter-clockwise points).
    return sign > 0 ? -d : d;
}

}  // namespace media::detail
