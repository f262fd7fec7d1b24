#include "engine/ui/Canvas.h"

#include "engine/core/Engine.h"

namespace engine {

float Canvas::ScaleFactor(float w, float h) const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1.f;
    // Blend in log space so that doubling one side and halving the other cancels out.
    const float lw = std::log2(w / referenceResolution.x),
                lh = std::log2(h / referenceResolution.y);
    return std::exp2(lw + (lh - lw) * Mathf::Clamp01(matchWidthOrHeight));
}

float Canvas::scaleFactor() const {
    Engine* e = Engine::currentOrNull();
    if (!e) return 1.f;
    return ScaleFactor(float(e->window().width()), float(e->window().height()));
}

}  // namespace engine
