#include "scenes/run/Markings.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/Texture.h"

namespace scenes::run {

namespace {

// The picture: kWide x kLong texels; the paint covers the middle kAcross of its width and, for a
// dash, the middle kAlong of its length (a line covers all of it).
constexpr int kWide = 32, kLong = 128;
constexpr float kAcross = 0.5f, kAlong = 0.875f;
constexpr int kAnisotropy = 8;

// Coverage 0..1 of the band [0.5 - share / 2, 0.5 + share / 2] at the texel centred on t (0..1),
// with an edge ramp a texel and a half wide (so it never falls between two texels as a step).
float Band(float t, float share, int texels) {
    constexpr float kRamp = 1.5f;
    const float inside = share * 0.5f - std::abs(t - 0.5f);
    return std::clamp(inside * static_cast<float>(texels) / kRamp + 0.5f, 0.f, 1.f);
}

std::shared_ptr<engine::Texture> Make(Paint kind) {
    const bool dash = kind == Paint::Dash;
    std::vector<std::uint8_t> rgba(kWide * kLong * 4);
    for (int y = 0; y < kLong; ++y)
        for (int x = 0; x < kWide; ++x) {
            const float along = dash ? Band((y + 0.5f) / kLong, kAlong, kLong) : 1.f;
            const float a = Band((x + 0.5f) / kWide, kAcross, kWide) * along;
            std::uint8_t* p = &rgba[(y * kWide + x) * 4];
            p[0] = p[1] = p[2] = 255;
            p[3] = static_cast<std::uint8_t>(a * 255.f + 0.5f);
        }
    auto t = engine::Texture::FromPixels(kWide, kLong, std::move(rgba));
    // A line repeats along its length; across, its margin is clear on both sides either way.
    t->wrapMode = dash ? engine::TextureWrapMode::Clamp : engine::TextureWrapMode::Repeat;
    t->anisoLevel = kAnisotropy;
    return t;
}

}  // namespace

std::shared_ptr<engine::Texture> PaintTexture(Paint kind) {
    static const std::array<std::shared_ptr<engine::Texture>, 2> textures = {Make(Paint::Dash),
                                                                             Make(Paint::Line)};
    return textures[kind == Paint::Dash ? 0 : 1];
}

MaterialPtr PaintMaterial(const MaterialPtr& paint, Paint kind) {
    MaterialPtr m = paint ? paint->Clone() : engine::Material::Lit();
    m->mainTexture = PaintTexture(kind);
    m->mainTextureScale = {1, 1};
    m->blend = engine::BlendMode::Transparent;
    return m;
}

engine::GameObject* PaintStroke(engine::GameObject* parent, const std::string& name,
                                engine::Vector3 center, engine::Vector2 size,
                                const MaterialPtr& painted) {
    const bool dash = painted && painted->mainTexture == PaintTexture(Paint::Dash);
    // The quad faces -z; a quarter turn about x lays it on the road facing up.
    engine::GameObject* stroke =
        Shape(engine::PrimitiveType::Quad, name, parent, center,
              {size.x / kAcross, size.y / (dash ? kAlong : 1.f), 1.f}, painted);
    stroke->transform().setLocalEulerAngles({90, 0, 0});
    return stroke;
}

}  // namespace scenes::run
