/*
 * Advances each material's texture offset by elapsed time, then wraps it.
 */
#include "run/track/TextureDrift.h"

#include <cmath>

#include "engine/core/Time.h"
#include "engine/render/Material.h"

namespace run::track {

void TextureDrift::Update() {
    const float dt = engine::Time::deltaTime();
    for (Drift& d : drifts) {
        if (!d.material) continue;
        engine::Vector2& o = d.material->mainTextureOffset;
        o.x = o.x + d.velocity.x * dt;
        o.y = o.y + d.velocity.y * dt;
        // floor rounds towards minus infinity, so negative drift wraps too: -0.1 - (-1) = 0.9.
        o.x -= std::floor(o.x);
        o.y -= std::floor(o.y);
    }
}

}  // namespace run::track
