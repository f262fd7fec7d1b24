// Camera — a perspective (or orthographic) view of the scene, drawn to the screen or a texture.
//
//     auto* cam = obj->AddComponent<Camera>();
//     obj->tag = "MainCamera";
//     Ray r = Camera::main()->ScreenPointToRay(Input::mousePosition());
//
// Cameras draw in order of `depth` (lower first; ties in creation order), each clearing as its
// `clearFlags` say, into its normalised viewport `rect` of the screen or of `targetTexture`.
// Screen positions are pixels with y up from the bottom edge; their z is the distance in front of
// the camera. Camera::main() is the first enabled camera tagged "MainCamera", else the first
// camera.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Math.h"
#include "engine/render/RenderComponent.h"
#include "engine/render/Texture.h"

namespace engine {

enum class CameraClearFlags { Skybox, SolidColor, Depth, Nothing };

class Camera final : public RenderComponent {
  public:
    Camera() : RenderComponent(RenderKind::Camera) {}

    float fieldOfView = 60.f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.f;
    bool orthographic = false;
    float orthographicSize = 5.f;  // half height in world units
    // Skybox clears to backgroundColor too (a flat sky); Depth keeps the colour of earlier cameras.
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1.f};
    float depth = 0.f;
    std::uint32_t cullingMask = 0xffffffffu;  // layers drawn
    Rect rect{0, 0, 1, 1};                    // normalised viewport
    std::shared_ptr<RenderTexture> targetTexture;

    static Camera* main();
    // All enabled cameras of the current engine in drawing order.
    static std::vector<Camera*> allCameras();

    int pixelWidth() const;  // of the viewport, in pixels
    int pixelHeight() const;
    float aspect() const;
    Rect pixelRect() const;  // viewport within the target, pixels

    Matrix4 worldToCameraMatrix() const;
    Matrix4 projectionMatrix() const;

    Ray ScreenPointToRay(Vector3 screenPos) const;
    Ray ViewportPointToRay(Vector3 viewportPos) const;
    Vector3 WorldToScreenPoint(Vector3 worldPos) const;
    Vector3 WorldToViewportPoint(Vector3 worldPos) const;
    // The world point at screen (x, y) and `z` units in front of the camera.
    Vector3 ScreenToWorldPoint(Vector3 screenPos) const;

  private:
    Vector2 targetSize() const;
};

}  // namespace engine
