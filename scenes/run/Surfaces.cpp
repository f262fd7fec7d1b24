#include "scenes/run/Surfaces.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace scenes::run {

namespace {

constexpr int kSize = 128;

// A fixed hash of a lattice point, 0..1 (the same picture on every run and machine).
float Hash(int x, int y, int seed) {
    std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u +
                      static_cast<std::uint32_t>(y) * 668265263u +
                      static_cast<std::uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return static_cast<float>((h ^ (h >> 16)) & 0xffffu) / 65535.f;
}

// Smooth value noise on a `cells` x `cells` lattice that wraps at the picture's edge (tileable).
float Noise(float u, float v, int cells, int seed) {
    const float x = u * cells, y = v * cells;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const auto at = [&](int i, int j) {
        return Hash(((x0 + i) % cells + cells) % cells, ((y0 + j) % cells + cells) % cells, seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return a + (b - a) * sy;
}

// Value noise on a lattice of `cellsU` x `cellsV` cells that wraps at the picture's edge in both
// directions: a stretched lattice gives fibres and streaks that still tile.
float StretchedNoise(float u, float v, int cellsU, int cellsV, int seed) {
    const float x = u * cellsU, y = v * cellsV;
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const float fx = x - x0, fy = y - y0;
    const auto at = [&](int i, int j) {
        return Hash(((x0 + i) % cellsU + cellsU) % cellsU, ((y0 + j) % cellsV + cellsV) % cellsV,
                    seed);
    };
    const float sx = fx * fx * (3 - 2 * fx), sy = fy * fy * (3 - 2 * fy);
    const float a = at(0, 0) + (at(1, 0) - at(0, 0)) * sx;
    const float b = at(0, 1) + (at(1, 1) - at(0, 1)) * sx;
    return a + (b - a) * sy;
}

// Octaves of noise, 0..1.
float Fractal(float u, float v, int cells, int octaves, int seed) {
    float sum = 0, weight = 0, amp = 1;
    for (int o = 0; o < octaves; ++o, cells *= 2, amp *= 0.5f) {
        sum += amp * Noise(u, v, cells, seed + o);
        weight += amp;
    }
    return sum / weight;
}

constexpr float kTau = 6.2831853f;
constexpr int kBoards = 4;  // boards across one tile of the planks

// Wood grain running along u at (u, v): growth lines, bent by slow noise so they wander like a
// sawn board's, over fine fibres. About 0.7 .. 1.
float Grain(float u, float v, int seed) {
    const float bend = StretchedNoise(u, v, 2, 4, seed);
    const float lines = 0.5f + 0.5f * std::sin(kTau * (10.f * v + 2.5f * bend));
    const float fibre = StretchedNoise(u, v, 4, 96, seed + 1);
    return 0.72f + 0.18f * lines * lines * lines + 0.1f * fibre;
}

// Planks along u: four boards across v with dark seams between them, each board its own tone and
// one butt joint across it at its own place, so a stack of tiles never lines up its joints.
float Planks(float u, float v) {
    const float across = v * kBoards;
    const int board = std::min(static_cast<int>(across), kBoards - 1);
    const float inBoard = across - board;
    const float seam = std::min(inBoard, 1.f - inBoard);
    if (seam < 0.05f) return 0.5f + 3.f * seam;  // the gap, rounded into the board's edge
    const float joint = Hash(board, 0, 71);
    const float toJoint = std::fabs(u - joint);
    if (std::min(toJoint, 1.f - toJoint) < 0.008f) return 0.55f;
    const float tone = 0.9f + 0.1f * Hash(board, 1, 73);
    return tone * Grain(u + joint, v, 75 + board);
}

// Brightness (about 0.75 .. 1) of a surface at (u, v), both 0..1.
float Shade(Surface s, float u, float v) {
    switch (s) {
        case Surface::Asphalt: {
            const float grain = Hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 7);
            const float patches = Fractal(u, v, 4, 3, 11);
            return 0.8f + 0.1f * patches + 0.1f * grain * grain;
        }
        case Surface::Grass: {
            // Blades: noise stretched along v, over soft patches of lighter and darker grass.
            const float blades = Noise(u * 1.f, v * 0.125f, 64, 21);
            return 0.76f + 0.14f * Fractal(u, v, 4, 3, 23) + 0.1f * blades;
        }
        case Surface::Sand: {
            const float ripple =
                0.5f + 0.5f * std::sin(kTau * (3.f * v + 0.6f * Fractal(u, v, 4, 2, 31)));
            return 0.86f + 0.08f * ripple +
                   0.06f * Hash(static_cast<int>(u * kSize), static_cast<int>(v * kSize), 33);
        }
        case Surface::Snow:
            return 0.9f + 0.1f * Fractal(u, v, 8, 3, 41);
        case Surface::Stone: {
            // Paving slabs: dark joints on a 4 x 4 grid, each slab a little different.
            const float gu = u * 4.f, gv = v * 4.f;
            const float ju = std::fabs(gu - std::round(gu)), jv = std::fabs(gv - std::round(gv));
            const float joint = std::min(ju, jv) < 0.04f ? 0.7f : 1.f;
            const float slab = Hash(static_cast<int>(gu), static_cast<int>(gv), 51);
            return joint * (0.84f + 0.08f * slab + 0.08f * Fractal(u, v, 8, 2, 53));
        }
        case Surface::Planks:
            return Planks(u, v);
        case Surface::Grain:
            // Along v: the axis of a cylinder (a log, a post, a barrel's staves).
            return Grain(v, u, 81);
        case Surface::Water: {
            const float w = Fractal(u, v, 4, 3, 61);
            return 0.85f + 0.15f * (0.5f + 0.5f * std::sin(kTau * (2.f * u + 4.f * w)));
        }
    }
    return 1.f;
}

std::shared_ptr<engine::Texture> Make(Surface s) {
    std::vector<std::uint8_t> rgba(kSize * kSize * 4);
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const float g = std::clamp(Shade(s, (x + 0.5f) / kSize, (y + 0.5f) / kSize), 0.f, 1.f);
            std::uint8_t* p = &rgba[(y * kSize + x) * 4];
            p[0] = p[1] = p[2] = static_cast<std::uint8_t>(g * 255.f + 0.5f);
            p[3] = 255;
        }
    auto t = engine::Texture::FromPixels(kSize, kSize, std::move(rgba));
    t->wrapMode = engine::TextureWrapMode::Repeat;
    return t;
}

}  // namespace

std::shared_ptr<engine::Texture> SurfaceTexture(Surface surface) {
    static const auto textures = [] {
        std::array<std::shared_ptr<engine::Texture>, kSurfaceCount> all;
        for (int i = 0; i < kSurfaceCount; ++i)
            all[static_cast<std::size_t>(i)] = Make(static_cast<Surface>(i));
        return all;
    }();
    return textures[static_cast<std::size_t>(surface)];
}

MaterialPtr Textured(MaterialPtr material, Surface surface, engine::Vector2 tiles) {
    material->mainTexture = SurfaceTexture(surface);
    material->mainTextureScale = tiles;
    return material;
}

}  // namespace scenes::run
