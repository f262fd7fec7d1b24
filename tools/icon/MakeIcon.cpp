// lanerush_icon — paints the game's launcher icon at one size and saves it as PNG.
//
//     lanerush_icon 128 lanerush-128.png
//
// The icon is drawn from code, like the game's other pictures: a rounded tile with an evening sky,
// a road of three lanes running to the horizon, and a coin over the middle lane. Every pixel is the
// mean of 4 x 4 samples, so edges stay smooth at the small sizes too. The build runs this once per
// size and installs the results under share/icons/hicolor.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <string>

#include "engine/render/Texture.h"

namespace {

struct Rgba {
    float r, g, b, a;
};

Rgba Mix(const Rgba& a, const Rgba& b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
}

// Paints `top` over `under` by its alpha.
Rgba Over(const Rgba& under, const Rgba& top) {
    const float a = top.a + under.a * (1 - top.a);
    if (a <= 0) return {0, 0, 0, 0};
    auto ch = [&](float t, float u) { return (t * top.a + u * under.a * (1 - top.a)) / a; };
    return {ch(top.r, under.r), ch(top.g, under.g), ch(top.b, under.b), a};
}

bool InsideRoundedTile(float x, float y) {
    constexpr float kMargin = 0.04f, kRadius = 0.2f;
    const float lo = kMargin + kRadius, hi = 1 - kMargin - kRadius;
    const float dx = std::max({lo - x, 0.f, x - hi});
    const float dy = std::max({lo - y, 0.f, y - hi});
    if (x < kMargin || x > 1 - kMargin || y < kMargin || y > 1 - kMargin) return false;
    return dx * dx + dy * dy <= kRadius * kRadius;
}

// One sample; x to the right, y down, both 0..1 over the whole icon.
Rgba Sample(float x, float y) {
    if (!InsideRoundedTile(x, y)) return {0, 0, 0, 0};
    constexpr float kHorizon = 0.42f;
    const Rgba skyTop{0.16f, 0.22f, 0.55f, 1}, skyLow{0.98f, 0.62f, 0.30f, 1};
    const Rgba grass{0.22f, 0.58f, 0.30f, 1}, road{0.30f, 0.30f, 0.36f, 1};
    const Rgba paint{0.97f, 0.97f, 0.95f, 1}, gold{1.0f, 0.80f, 0.15f, 1};
    Rgba c = y < kHorizon ? Mix(skyTop, skyLow, y / kHorizon) : grass;
    if (y >= kHorizon) {
        // The road narrows from the bottom edge to a point near the horizon.
        const float depth = (y - kHorizon) / (1 - kHorizon);  // 0 at the horizon, 1 at the bottom
        const float half = 0.04f + 0.44f * depth;
        const float across = (x - 0.5f) / half;  // -1 .. 1 over the road
        if (std::fabs(across) <= 1) {
            c = road;
            // Lane lines at a third of the way in from each side, dashed by depth.
            const bool dash = std::fmod(std::sqrt(depth) * 9.f, 1.f) < 0.55f;
            const float line = 0.035f / std::max(depth, 0.05f) * 0.5f;
            for (float at : {-1.f / 3, 1.f / 3})
                if (dash && std::fabs(across - at) < std::min(line, 0.06f)) c = paint;
            if (std::fabs(across) > 0.94f) c = paint;  // the kerbs
        }
    }
    // The coin: a gold disc with a darker rim and a light stripe.
    const float cx = x - 0.5f, cy = y - 0.56f, r = std::sqrt(cx * cx + cy * cy);
    if (r < 0.17f) {
        Rgba coin = r > 0.135f ? Mix(gold, Rgba{0.75f, 0.50f, 0.05f, 1}, 0.6f) : gold;
        if (r <= 0.135f && std::fabs(cx) < 0.03f && std::fabs(cy) < 0.08f)
            coin = Mix(gold, Rgba{1, 1, 1, 1}, 0.55f);
        c = Over(c, coin);
    }
    return c;
}

std::shared_ptr<engine::Texture> Paint(int size) {
    constexpr int kSub = 4;
    auto tex = std::make_shared<engine::Texture>(size, size);
    for (int py = 0; py < size; ++py)
        for (int px = 0; px < size; ++px) {
            Rgba sum{0, 0, 0, 0};
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx) {
                    const Rgba s =
                        Sample((px + (sx + 0.5f) / kSub) / size, (py + (sy + 0.5f) / kSub) / size);
                    // Colours are summed weighted by alpha, so the edge does not darken.
                    sum = {sum.r + s.r * s.a, sum.g + s.g * s.a, sum.b + s.b * s.a, sum.a + s.a};
                }
            const float a = sum.a / (kSub * kSub);
            const float w = sum.a > 0 ? 1 / sum.a : 0;
            // Texture rows run bottom first; the painting's y runs down.
            tex->SetPixel(px, size - 1 - py, engine::Color(sum.r * w, sum.g * w, sum.b * w, a));
        }
    return tex;
}

}  // namespace

int main(int argc, char** argv) {
    int size = 0;
    if (argc == 3) {
        const std::string text = argv[1];
        auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), size);
        if (ec != std::errc() || ptr != text.data() + text.size()) size = 0;
    }
    if (size < 8 || size > 1024) {
        std::fprintf(stderr, "usage: lanerush_icon SIZE FILE.png   (SIZE 8 .. 1024)\n");
        return 2;
    }
    if (!Paint(size)->SavePNG(argv[2])) {
        std::fprintf(stderr, "lanerush_icon: cannot write '%s'\n", argv[2]);
        return 1;
    }
    return 0;
}
