/*
 * Wraps a theme's two hazard looks so that, once a look has dressed a hazard, the materials of its
 * mesh renderers are swapped for twins in the hazard colours. Both wrappers share one twin table,
 * which lives as long as either of them.
 */
#include "scenes/run/HazardPalette.h"

#include <map>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/Accessibility.h"

namespace scenes::run {

namespace {

using MaterialPtr = std::shared_ptr<engine::Material>;
using Twins = std::map<const engine::Material*, MaterialPtr>;

// The material in the hazard colours; the original itself when the palette leaves it unchanged.
MaterialPtr Twin(const MaterialPtr& m, Twins& twins) {
    auto found = twins.find(m.get());
    if (found != twins.end()) return found->second;
    using A = ::frontend::Accessibility;
    const engine::Color c = A::RoleColour(m->color, A::Role::Hazard);
    MaterialPtr twin = m;
    // Cloning keeps the theme's own material as it was; an unchanged colour maps to the original,
    // without a copy.
    if (c.r != m->color.r || c.g != m->color.g || c.b != m->color.b || c.a != m->color.a) {
        twin = m->Clone();
        twin->color = c;
    }
    twins.emplace(m.get(), twin);
    return twin;
}

HazardLook InPalette(HazardLook look, const std::shared_ptr<Twins>& twins) {
    return [look = std::move(look), twins](engine::GameObject* hazard, float width) {
        look(hazard, width);
        for (auto* part : hazard->GetComponentsInChildren<engine::MeshRenderer>(true))
            if (part->sharedMaterial())
                part->setSharedMaterial(Twin(part->sharedMaterial(), *twins));
    };
}

}  // namespace

void RouteHazardLooks(HazardLook& jumpLook, HazardLook& rollLook) {
    if (!::frontend::Accessibility::SafePalette()) return;
    auto twins = std::make_shared<Twins>();
    // An empty look stays empty: wrapped, it would test as set and throw when called.
    if (jumpLook) jumpLook = InPalette(std::move(jumpLook), twins);
    if (rollLook) rollLook = InPalette(std::move(rollLook), twins);
}

}  // namespace scenes::run
