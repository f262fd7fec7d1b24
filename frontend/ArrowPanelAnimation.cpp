/*
 * Works the scroll offset out afresh from total game time at each physics step instead of adding
 * to it, so panels with equal settings move together.
 */
#include "frontend/ArrowPanelAnimation.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"

void ArrowPanelAnimation::FixedUpdate() {
    if (!StartAnimation || indexValue != 0) return;
    auto* renderer = gameObject().GetComponent<engine::MeshRenderer>();
    if (!renderer) return;
    offset = engine::Time::time() * AnimationSpeed;
    const bool reversed = front ? backward : ToLeft;
    if (reversed) offset = -offset;
    // fmod keeps the sign: 12.5 becomes 2.5 and -12.5 becomes -2.5.
    if (std::abs(offset) >= 10.f) offset = std::fmod(offset, 10.f);
    engine::Material& mat = *renderer->material();
    if (front)
        mat.mainTextureOffset = {mat.mainTextureOffset.x, offset};
    else
        mat.mainTextureOffset = {offset, mat.mainTextureOffset.y};
}
