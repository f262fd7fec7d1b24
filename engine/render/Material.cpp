/*
 * Creates materials and gives access to their properties by name. The colour accessors route
 * "_Color" to the public color field, so both ways of changing it agree; other names live in two
 * maps, one for floats and one for colours. Reading an unset name returns a fallback and inserts
 * nothing.
 */
#include "engine/render/Material.h"

namespace engine {

std::shared_ptr<Material> Material::Lit(Color color) {
    auto m = std::make_shared<Material>();
    m->color = color;
    return m;
}

std::shared_ptr<Material> Material::Unlit(Color color) {
    auto m = Lit(color);
    m->shader = ShaderKind::Unlit;
    return m;
}

void Material::SetFloat(std::string_view property, float value) {
    // The map's transparent comparator accepts a string_view, so a std::string is built just when
    // a name is first stored.
    auto it = floats_.find(property);
    if (it != floats_.end())
        it->second = value;
    else
        floats_.emplace(std::string(property), value);
}

float Material::GetFloat(std::string_view property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.f : it->second;
}

bool Material::HasProperty(std::string_view property) const {
    // The two built-in names count as present even when mainTexture is null.
    return property == "_Color" || property == "_MainTex" || floats_.contains(property) ||
           colors_.contains(property);
}

void Material::SetColor(std::string_view property, const Color& c) {
    if (property == "_Color") {
        color = c;
        return;
    }
    auto it = colors_.find(property);
    if (it != colors_.end())
        it->second = c;
    else
        colors_.emplace(std::string(property), c);
}

Color Material::GetColor(std::string_view property) const {
    if (property == "_Color") return color;
    auto it = colors_.find(property);
    return it == colors_.end() ? Color::Clear() : it->second;
}

}  // namespace engine
