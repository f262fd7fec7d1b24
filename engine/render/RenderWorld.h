// RenderWorld — the renderer's lists of cameras, lights, settings, canvases and drawables.
//
// Components enlist themselves when attached (RenderComponent). Removal leaves a hole that the next
// Compact() closes, so removal is O(1) and the lists keep their creation order, which decides ties
// (the first camera, the first light, canvases of equal sorting order).
#pragma once

#include <array>
#include <vector>

#include "engine/render/RenderComponent.h"

namespace engine {

class RenderWorld {
  public:
    void Add(RenderComponent& c, const std::shared_ptr<RenderWorld>& self);
    void Remove(RenderComponent& c);
    void Compact();

    // May hold nullptr holes until the next Compact().
    const std::vector<RenderComponent*>& list(RenderKind kind) const {
        return lists_[static_cast<std::size_t>(kind)];
    }
    template <class T, class Fn>
    void ForEach(RenderKind kind, Fn&& fn) const {
        for (RenderComponent* c : list(kind))
            if (c && c->isActiveAndEnabled()) fn(static_cast<T&>(*c));
    }

  private:
    std::array<std::vector<RenderComponent*>, 7> lists_;
    bool dirty_ = false;
};

}  // namespace engine
