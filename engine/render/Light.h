// Light — a directional light (the sun) for simple diffuse shading.
//
// The light shines along its object's forward axis. The renderer uses the first enabled light;
// ambient light and fog come from RenderSettings. Lit materials get
//   colour * texture * (ambient + sunlit * light colour * intensity * max(0, dot(normal,
//   -forward)))
// where `sunlit` is 1, or with `shadows` on (and the renderer's ShadowSettings allowing them) how
// much of the light reaches the point past the opaque lit things between it and the light, seen
// from the main camera out to `shadowDistance` and fading out over its last fifth. Shadows fall
// on surfaces between the heights of `shadowReceivers` (the map is fitted to that band of the
// view, so a tight band gives sharper shadows); `shadowStrength` 1 takes all of the light away.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderComponent.h"

namespace engine {

enum class LightType { Directional };

class Light final : public RenderComponent {
  public:
    Light() : RenderComponent(RenderKind::Light) {}

    LightType type = LightType::Directional;
    Color color = Color::White();
    float intensity = 1.f;
    bool shadows = false;
    float shadowStrength = 0.85f;
    float shadowDistance = 60.f;
    Vector2 shadowReceivers{-10.f, 30.f};  // lowest and highest world y that receives shadows
};

}  // namespace engine
