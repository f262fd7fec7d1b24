// RenderComponent — the base of every component the renderer knows: cameras, lights, renderers,
// canvases and UI graphics.
//
// It adds the `enabled` switch that plain components lack, and enlists the component with the
// renderer of its engine when attached (and removes it when detached), so that the renderer walks
// short lists instead of every object each frame. Without a Renderer the component still keeps all
// its state; it is simply not drawn.
#pragma once

#include <memory>

#include "engine/core/Component.h"

namespace engine {

class RenderWorld;

// Animated drawables are the ones that change by themselves every frame (particles): only they are
// ticked, so a scene of thousands of static meshes costs nothing between draws.
enum class RenderKind { None, Camera, Light, Settings, Canvas, Drawable, Animated };

class RenderComponent : public Component {
  public:
    bool enabled() const { return enabled_; }
    void setEnabled(bool e) { enabled_ = e; }
    bool isActiveAndEnabled() const;
    RenderKind renderKind() const { return kind_; }

  protected:
    explicit RenderComponent(RenderKind kind) : kind_(kind) {}
    void OnAttached() override;
    void OnDetached() override;

  private:
    friend class RenderWorld;
    RenderKind kind_;
    bool enabled_ = true;
    int slot_ = -1;
    std::weak_ptr<RenderWorld> world_;
};

}  // namespace engine
