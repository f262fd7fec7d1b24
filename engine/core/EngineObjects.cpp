// The engine's objects and the life of their behaviours: creation, waking, enabling, the
// per-phase lists and destruction. The frame loop and scene loads are in Engine.cpp.
#include <algorithm>

#include "engine/core/Engine.h"

namespace engine {

// The new object goes at the end of objects_, which owns it. Each object has its own heap
// allocation, so the returned pointer stays good when the vector grows.
GameObject* Engine::CreateObject(std::string objName) {
    objects_.push_back(std::make_unique<GameObject>(*this, std::move(objName)));
    return objects_.back().get();
}

// A name without a slash matches an active object at any depth. For "A/B/C" the root "A" is
// matched here and "B/C" is looked up below it; if that fails, the search goes on to the next root
// named "A".
GameObject* Engine::FindObject(std::string_view objName) const {
    const auto slash = objName.find('/');
    const std::string_view head = objName.substr(0, slash);
    for (auto& o : objects_) {
        if (!o->activeInHierarchy() || o->destroyPending() || o->name != head) continue;
        if (slash == std::string_view::npos) return o.get();
        if (o->transform().parent()) continue;  // a path starts at a root
        Transform* t = o->transform().Find(objName.substr(slash + 1));
        if (t && t->gameObject().activeInHierarchy()) return &t->gameObject();
    }
    return nullptr;
}

void Engine::OnComponentAttached(GameObject& obj, Component& c) {
    c.OnAttached();
    auto* b = dynamic_cast<Behaviour*>(&c);
    if (!b) return;
    if (buildDepth_ > 0) {
        pendingAwake_.emplace_back(b);
        return;
    }
    RefreshBehaviour(*b);
}

void Engine::endBuild() {
    if (--buildDepth_ > 0) return;
    // Wake what the build made, in creation order. Awake may build more; those join the queue.
    for (std::size_t i = 0; i < pendingAwake_.size(); ++i) {
        Behaviour* b = pendingAwake_[i].get();
        if (b) RefreshBehaviour(*b);
    }
    // An Awake above that opens and closes a scope of its own runs this whole walk again and
    // clears the list. The outer loop then sees size 0 and stops.
    pendingAwake_.clear();
}

// Brings a behaviour in line with its flags, so calling it again with nothing changed does
// nothing. Awake waits for the object to be active in the hierarchy, but not for the behaviour
// itself to be enabled.
void Engine::RefreshBehaviour(Behaviour& b) {
    if (buildDepth_ > 0 && !b.awoken_) return;  // woken when the build closes
    GameObject& obj = b.gameObject();
    if (obj.destroyPending()) return;
    if (!b.awoken_ && obj.activeInHierarchy()) {
        // Set before the call, so that a refresh triggered from inside Awake cannot run Awake a
        // second time.
        b.awoken_ = true;
        b.Awake();
        if (!b.alive()) return;
    }
    // Worked out only after Awake, which may have changed enabled_ or the object's active state.
    const bool should = b.enabled_ && obj.activeInHierarchy() && b.awoken_;
    if (should && !b.enabledCalled_)
        enableBehaviour(b);
    else if (!should && b.enabledCalled_)
        disableBehaviour(b);
}

void Engine::NotifyActiveChanged(GameObject& obj) {
    for (auto& c : obj.components_)
        if (auto* b = dynamic_cast<Behaviour*>(c.get())) RefreshBehaviour(*b);
}

void Engine::enableBehaviour(Behaviour& b) {
    b.enabledCalled_ = true;
    ++enabledCount_;
    for (int p = 0; p < 4; ++p) {
        // Bit p of skip_ keeps the behaviour out of phase p: with skip_ = 2 it joins lists 0, 2
        // and 3 but not 1.
        if (b.skip_ & (1u << p)) continue;
        b.phaseSlot_[p] = static_cast<std::int32_t>(phases_[p].items.size());
        phases_[p].items.push_back(&b);
    }
    if (!b.started_) startQueue_.push_back(&b);
    // Runs last, so an OnEnable that disables its own behaviour finds the slots, the count and the
    // Start entry already there to be undone.
    b.OnEnable();
}

void Engine::removeFromPhase(Behaviour& b, int p) {
    if (b.phaseSlot_[p] < 0) return;
    // Nulled rather than erased, because erasing would shift later entries away from the index
    // stored in their phaseSlot_.
    phases_[p].items[static_cast<std::size_t>(b.phaseSlot_[p])] = nullptr;
    b.phaseSlot_[p] = -1;
    phases_[p].dirty = true;
}

void Engine::disableBehaviour(Behaviour& b) {
    b.enabledCalled_ = false;
    --enabledCount_;
    for (int p = 0; p < 4; ++p) removeFromPhase(b, p);
    // Cleared in place, not erased: runStarts may be walking the queue right now, and erasing
    // would shift the next behaviour past its index so that it never started.
    std::replace(startQueue_.begin(), startQueue_.end(), &b, static_cast<Behaviour*>(nullptr));
    // started_ is left as it was: a behaviour disabled before its Start is queued again by the
    // next enableBehaviour, one that has started is not.
    b.OnDisable();
}

std::size_t Engine::activeBehaviourCount() const {
    return enabledCount_;
}

void Engine::DestroyObject(GameObject* obj, float delay) {
    if (!obj || obj->destroyPending_) return;
    if (delay > 0) {
        // A delayed object is not marked pending, so it stays findable and an immediate destroy
        // can still overtake the delay. With time 10 and delay 2 the entry is due at 12.
        destroyQueue_.emplace_back(obj, time_.time + delay);
        return;
    }
    obj->destroyPending_ = true;
    destroyQueue_.emplace_back(obj, -1.0);
}

void Engine::DestroyComponent(Component* c) {
    if (!c) return;
    const bool queued = std::any_of(componentDestroyQueue_.begin(), componentDestroyQueue_.end(),
                                    [c](const Ref<Component>& q) { return q.get() == c; });
    if (!queued) componentDestroyQueue_.emplace_back(c);
}

void Engine::KeepAcrossLoads(GameObject* obj) {
    obj->transform().root().gameObject().keepAcrossLoads_ = true;
}

namespace {
// Lists a parent before its children, so destroyNow calls a parent's OnDisable and OnDestroy ahead
// of theirs.
void CollectSubtree(GameObject& obj, std::vector<GameObject*>& out) {
    out.push_back(&obj);
    for (Transform* c : obj.transform().children()) CollectSubtree(c->gameObject(), out);
}
}  // namespace

// Each pass covers the whole subtree before the next begins, so nothing is marked dead until the
// last OnDestroy and OnDetached have run. The objects are not taken out of objects_ here.
void Engine::destroyNow(GameObject* root) {
    std::vector<GameObject*> subtree;
    CollectSubtree(*root, subtree);
    // Marked before any callback runs: RefreshBehaviour ignores pending objects, so an OnDisable
    // or OnDestroy cannot get a behaviour of this subtree enabled again.
    for (GameObject* o : subtree) o->destroyPending_ = true;
    // Disable first (whole subtree), then OnDestroy, as an engine unloading a hierarchy does.
    for (GameObject* o : subtree)
        for (auto& c : o->components_)
            if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
                dropCallsAndRoutines(*b);
                if (b->enabledCalled_) disableBehaviour(*b);
            }
    for (GameObject* o : subtree)
        for (std::size_t i = 0; i < o->components_.size(); ++i)
            if (auto* b = dynamic_cast<Behaviour*>(o->components_[i].get()))
                if (b->awoken_) b->OnDestroy();
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) c->OnDetached();
        for (auto& s : subsystems_) s->OnObjectDestroyed(*o);
    }
    for (GameObject* o : subtree) {
        for (auto& c : o->components_) c->markDead();
        o->markDead();
    }
    // Only the root is unlinked; the links inside the subtree stay as they are.
    if (Transform* p = root->transform().parent()) std::erase(p->children_, &root->transform());
    root->transform().parent_ = nullptr;
}

void Engine::destroyComponentNow(Component* c) {
    GameObject& obj = c->gameObject();
    auto it = std::find_if(obj.components_.begin(), obj.components_.end(),
                           [c](auto& p) { return p.get() == c; });
    if (it == obj.components_.end()) return;
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
        dropCallsAndRoutines(*b);
        if (b->enabledCalled_) disableBehaviour(*b);
        if (b->awoken_) b->OnDestroy();
    }
    c->OnDetached();
    c->markDead();
    // Erasing frees the component, so c must not be used after this.
    obj.components_.erase(it);
}

// A behaviour that goes away takes its pending calls and routines with it.
void Engine::dropCallsAndRoutines(Behaviour& b) {
    routines_.StopAll(b);
    scheduler_.Cancel(b, {}, true);
}

}  // namespace engine
