// RenderDemoScene — "RenderDemo": a still scene that shows what the renderer draws, kept as the
// fixture of the screenshot tests (`lanerush --scene RenderDemo`).
//
// A lit, three-lane track floor with lane stripes between grass verges, coloured boxes and the
// other primitives, a 3D text above the track, a particle fountain, and a canvas with a half-filled
// radial ring (top right) and a title text (top left). The constants below are the values the tests
// check pixels against.
#pragma once

#include "engine/core/Math.h"

namespace engine {
class SceneManager;
}

namespace renderdemo {

inline constexpr const char* kSceneName = "RenderDemo";
inline constexpr engine::Color kSkyColor{0.45f, 0.70f, 0.95f, 1};
inline constexpr engine::Color kTrackColor{0.55f, 0.45f, 0.35f, 1};
inline constexpr engine::Color kRingColor{1.f, 0.55f, 0.1f, 1};
inline constexpr engine::Color kTextMeshColor{1.f, 0.92f, 0.016f, 1};
inline constexpr engine::Color kAmbient{0.4f, 0.4f, 0.4f, 1};
inline constexpr engine::Vector3 kLightEuler{50, -30, 0};
inline constexpr float kFogStart = 60.f, kFogEnd = 160.f;
inline constexpr float kRingFill = 0.5f;
inline constexpr const char* kTitle = "RENDER DEMO";
inline constexpr const char* kTextMesh = "LANE RUSH";

}  // namespace renderdemo

void RegisterRenderDemoScene(engine::SceneManager& scenes, int buildIndex);
