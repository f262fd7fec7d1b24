// RenderSettings — a scene's ambient light and distance fog.
//
// Put one on any object of the scene (it leaves with the scene). The renderer uses the first
// enabled one; without any it uses the defaults below (no fog). Fog mixes a pixel towards fogColor
// with its distance from the camera: linearly between the start and end distances, or exponentially
// with fogDensity.
//
// Ambient light is one colour, or with `hemisphere` a blend by the surface's facing: ambientLight
// on what faces up (lit by the sky), groundAmbient on what faces down (lit by the ground's bounce).
// A rim light (rimLight, black = none) brightens the edges of upright surfaces as seen from the
// camera, so figures stand out from what lies behind them; flat ground gets none.
#pragma once

#include "engine/core/Math.h"
#include "engine/render/RenderComponent.h"

namespace engine {

enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };

class RenderSettings final : public RenderComponent {
  public:
    RenderSettings() : RenderComponent(RenderKind::Settings) {}

    Color ambientLight{0.35f, 0.35f, 0.38f, 1.f};
    bool hemisphere = false;
    Color groundAmbient{0.25f, 0.22f, 0.2f, 1.f};
    Color rimLight{0, 0, 0, 1.f};
    bool fog = false;
    FogMode fogMode = FogMode::Linear;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.f};
    float fogDensity = 0.01f;
    float fogStartDistance = 0.f;
    float fogEndDistance = 300.f;
};

}  // namespace engine
