// Light — a directional light (the sun) for simple diffuse shading.
//
// The light shines along its object's forward axis. The renderer uses the first enabled light;
// ambient light and fog come from RenderSettings. Lit materials get
//   colour * texture * (ambient + light colour * intensity * max(0, dot(normal, -forward))).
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
};

}  // namespace engine
