// Drawable — the base of components that put something into the 3D scene: mesh renderers, sprite
// renderers, text meshes and particle systems.
//
// Each frame the renderer asks every active, enabled drawable whose layer the camera draws to
// Submit() its geometry to a DrawCollector; Tick() advances drawables that move on their own
// (particles) with the frame's scaled time, also in headless runs.
#pragma once

#include "engine/render/RenderComponent.h"

namespace engine {

class DrawCollector;

class Drawable : public RenderComponent {
  public:
    // Among transparent things, lower orders draw first (further back); ties go far to near.
    int sortingOrder = 0;

    virtual void Submit(DrawCollector& out) const = 0;
    virtual void Tick(float deltaTime) {}

  protected:
    Drawable() : RenderComponent(RenderKind::Drawable) {}
    // RenderKind::Animated for drawables that Tick every frame.
    explicit Drawable(RenderKind kind) : RenderComponent(kind) {}
};

}  // namespace engine
