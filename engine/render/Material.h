// Material — how a mesh looks: colour, texture with offset and scale, shading and blending, and
// named float properties that effects animate ("_Progress").
//
//     auto mat = Material::Lit(Color{0.8f, 0.2f, 0.2f});
//     mat->mainTexture = tex;  mat->mainTextureOffset = {0, scroll};
//     mat->SetFloat("_Progress", 0.5f);
//
// A material with alpha below one (or BlendMode::Transparent) is drawn after the opaque objects,
// far to near, with alpha blending; so fading an opaque object works without changing its mode.
// Opaque lit materials cast shadows unless `castShadows` is off (ground that nothing lies under
// need not cast; the sea is drawn with ShaderKind::Water, lit with moving waves and a sun glint).
// Materials are shared by pointer; MeshRenderer::material() makes a renderer its own copy on first
// use, so changing it does not change the others.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace engine {

enum class ShaderKind { Lit, Unlit, Water };
enum class BlendMode { Opaque, Transparent, Additive };

class Material {
  public:
    static std::shared_ptr<Material> Lit(Color color = Color::White());
    static std::shared_ptr<Material> Unlit(Color color = Color::White());

    std::string name = "Material";
    Color color = Color::White();
    std::shared_ptr<Texture> mainTexture;
    Vector2 mainTextureOffset{0, 0};
    Vector2 mainTextureScale{1, 1};
    ShaderKind shader = ShaderKind::Lit;
    BlendMode blend = BlendMode::Opaque;
    bool castShadows = true;

    void SetFloat(std::string_view property, float value);
    // 0 for a property never set.
    float GetFloat(std::string_view property) const;
    bool HasProperty(std::string_view property) const;
    // "_Color" is the main colour; other names are kept beside it.
    void SetColor(std::string_view property, const Color& c);
    Color GetColor(std::string_view property) const;

    // True when drawn in the blended pass.
    bool transparent() const { return blend != BlendMode::Opaque || color.a < 0.999f; }
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

  private:
    std::map<std::string, float, std::less<>> floats_;
    std::map<std::string, Color, std::less<>> colors_;
};

}  // namespace engine
