/*
 * Keeps one list of components per RenderKind, joined on attach and left on detach. Each component
 * stores its index in slot_, so removal needs no search. Removal just blanks the entry; Compact()
 * closes the gaps later, and until then readers of a list must expect null.
 */
#include "engine/render/RenderWorld.h"

#include "engine/core/Engine.h"
#include "engine/render/Renderer.h"

namespace engine {

bool RenderComponent::isActiveAndEnabled() const {
    return enabled_ && gameObject().activeInHierarchy();
}

void RenderComponent::OnAttached() {
    if (kind_ == RenderKind::None) return;
    Engine* engine = Engine::currentOrNull();
    if (!engine) return;
    if (auto* r = engine->GetSubsystem<Renderer>()) r->Enlist(*this);
}

void RenderComponent::OnDetached() {
    // The weak pointer lets a component outlive the world it was listed in.
    if (auto w = world_.lock()) w->Remove(*this);
    world_.reset();
}

void RenderWorld::Add(RenderComponent& c, const std::shared_ptr<RenderWorld>& self) {
    // A slot of zero or more means already listed, so adding twice has no effect.
    if (c.kind_ == RenderKind::None || c.slot_ >= 0) return;
    auto& l = lists_[static_cast<std::size_t>(c.kind_)];
    c.slot_ = static_cast<int>(l.size());
    c.world_ = self;
    l.push_back(&c);
}

void RenderWorld::Remove(RenderComponent& c) {
    auto& l = lists_[static_cast<std::size_t>(c.kind_)];
    if (c.slot_ >= 0 && c.slot_ < static_cast<int>(l.size()) && l[c.slot_] == &c) {
        l[c.slot_] = nullptr;
        dirty_ = true;
    }
    c.slot_ = -1;
}

void RenderWorld::Compact() {
    if (!dirty_) return;
    for (auto& l : lists_) {
        std::size_t out = 0;
        for (RenderComponent* c : l) {
            if (!c) continue;
            c->slot_ = static_cast<int>(out);
            // Writing in place works because out never passes the read position. {A, null, B}
            // becomes {A, B}, and B's slot drops from 2 to 1.
            l[out++] = c;
        }
        l.resize(out);
    }
    dirty_ = false;
}

}  // namespace engine
