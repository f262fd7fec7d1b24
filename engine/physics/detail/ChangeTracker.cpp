/*
 * Counts the users of each watched transform and queues the static colliders on it when it
 * changes. A transform must be watched before a collider on it is added as static, because the
 * list of statics lives in the watch and goes with it. A proxy's moved field doubles as the sign
 * that it is already queued, so it must be reset whenever the proxy leaves the queue.
 */
#include "engine/physics/detail/ChangeTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/detail/Proxies.h"

namespace engine::detail {

ChangeTracker::~ChangeTracker() {
    // The world can go before its components (an engine shutting down its subsystems first):
    // leave no transform pointing at a freed watcher.
    for (auto& [t, w] : watches_)
        if (w->transform.watcher() == w.get()) w->transform.setWatcher(nullptr);
}

void ChangeTracker::Watch(Transform& t) {
    changed_ = true;
    auto& w = watches_[&t];
    if (!w) {
        w = std::make_unique<TransformWatch>(*this, t);
        if (t.watcher())
            Debug::LogError("Physics: the transform of \"", t.gameObject().name,
                            "\" already had a watcher; the physics world takes it over");
        t.setWatcher(w.get());
    }
    ++w->users;
}

void ChangeTracker::Unwatch(Transform& t) {
    changed_ = true;
    auto it = watches_.find(&t);
    // The count drops only for a known transform; the watch goes when its last user leaves.
    if (it == watches_.end() || --it->second->users > 0) return;
    if (t.watcher() == it->second.get()) t.setWatcher(nullptr);
    watches_.erase(it);
}

void ChangeTracker::AddStatic(ColliderProxy& p) {
    auto it = watches_.find(&p.owner.transform());
    if (it != watches_.end()) it->second->statics.push_back(&p);
}

void ChangeTracker::RemoveStatic(ColliderProxy& p) {
    if (auto it = watches_.find(&p.owner.transform()); it != watches_.end())
        std::erase(it->second->statics, &p);
    // A pointer left in the queue would still be dereferenced by the next TakeMoved, even if the
    // proxy were gone by then.
    if (p.moved != TransformChange::None) {
        std::erase(moved_, &p);
        p.moved = TransformChange::None;
    }
}

void ChangeTracker::Queue(ColliderProxy& p, TransformChange what) {
    changed_ = true;
    // A position change followed by a rotation change gives one entry with both combined.
    if (p.moved == TransformChange::None) moved_.push_back(&p);
    p.moved = p.moved | what;
}

std::vector<ChangeTracker::Moved> ChangeTracker::TakeMoved() {
    std::vector<Moved> out;
    out.reserve(moved_.size());
    for (ColliderProxy* p : moved_) {
        out.push_back({p, p->moved});
        p->moved = TransformChange::None;
    }
    moved_.clear();
    std::sort(out.begin(), out.end(), [](const Moved& a, const Moved& b) {
        return a.proxy->staticIndex < b.proxy->staticIndex;
    });
    return out;
}

void ChangeTracker::TransformWatch::TransformChanged(Transform&, TransformChange what) {
    // Set here as well as in Queue, because a watched transform may carry no static collider, only
    // a body for instance.
    owner.changed_ = true;
    for (ColliderProxy* p : statics) owner.Queue(*p, what);
}

}  // namespace engine::detail
