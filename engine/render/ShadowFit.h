// ShadowFit — the sun's orthographic view for the shadow map, fitted every frame to the stretch
// of the world that the main camera sees (internal to the render module).
//
//     ShadowFit fit;                                         // one per renderer: it keeps a size
//     std::optional<ShadowBox> box = fit.Fit(input);         // nothing when no receiver is in view
//
// The box covers the part of the camera's view out to the shadow distance that lies between the
// receivers' lowest and highest heights (the road and what stands on it, not the empty sky above
// it), seen along the light. Everything a covered point can be shadowed by lies on the same light
// ray, so the box's four sides also bound the casters; towards the light it stays open (the back
// end clamps casters nearer than the box to its near depth).
//
// The box is turned about the light so that the camera's heading (in steps of 15 degrees) points
// up the map: the view's wedge of ground then fills the map instead of lying across it. The map
// is rectangular, its longer side `mapSize` texels and the other a power of two near the box's
// shape, so texels stay about square.
//
// The map must not shimmer as the camera moves: the box keeps its size while the view it needs
// stays between 70 % and 100 % of it (it grows with room to spare), and its corner sits on whole
// texels of a light space anchored at the world origin. So every still point of the world falls on
// the same spot within its texel in every frame (until the heading turns a step). The box also
// keeps its place while the view stays inside it, placed anew with room ahead of the view's move,
// so the still scenery's part of the map can be kept for many frames (ShadowPass::stillKey).
#pragma once

#include <array>
#include <optional>

#include "engine/core/Math.h"

namespace engine {

struct ShadowFitInput {
    Vector3 position{0, 0, 0};  // the camera's pose and lens
    Quaternion rotation{1, 0, 0, 0};
    float fieldOfView = 60.f;  // vertical, degrees
    float aspect = 16.f / 9.f;
    float nearPlane = 0.3f;
    bool orthographic = false;
    float orthographicSize = 5.f;          // half height
    float distance = 60.f;                 // how far in front of the camera shadows reach
    float lowest = -10.f, highest = 30.f;  // the heights of the receivers
    Vector3 lightDirection{0, -1, 0};      // the way the light travels, unit
    int mapSize = 2048;                    // texels of the map's longer side
};

struct ShadowBox {
    Matrix4 viewProjection{1.f};  // world -> the light's clip space
    Matrix4 toMap{1.f};           // world -> map uv (x, y) and depth (z), each 0..1
    // Inward planes (xyz normal, w offset) of the four sides and the far end: casters outside
    // any of them cast into no covered point.
    std::array<Vector4, 5> casterPlanes{};
    float texel = 0;  // the world size of one map texel (the larger of its two sides)
    int mapWidth = 0, mapHeight = 0;  // texels
};

class ShadowFit {
  public:
    std::optional<ShadowBox> Fit(const ShadowFitInput& in);

  private:
    Vector3 lightDirection_{0, 0, 0};
    int mapSize_ = 0;
    float heading_ = 0;             // degrees, a whole number of steps
    float width_ = 0, height_ = 0;  // the box's kept size in light space
    int mapWidth_ = 0, mapHeight_ = 0;
    // Where the box stands (light space): it stays while the view it must cover is inside it.
    void Place(const Vector3& lo, const Vector3& hi, const Vector2& centre);
    bool placed_ = false;
    float x0_ = 0, y0_ = 0, z0_ = 0, z1_ = 0;
    Vector2 lastCentre_{0, 0};
};

}  // namespace engine
