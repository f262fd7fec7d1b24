// Private: which of the physics world's colliders and bodies were touched since it last looked.
//
// The world watches the transform of every collider and rigid body it knows (one TransformWatcher
// per transform, however many components sit on it). Any change at or above a watched transform
// marks the world `changed`, so a ray cast that follows nothing but other ray casts skips the sync;
// a static collider on the changed transform is queued with what changed (its own position,
// rotation, scale, or its hierarchy), so the sync looks at the few that moved instead of them all.
// Structural changes (a collider enabled, a body made kinematic) and physics steps mark the world
// changed by hand.
#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/Transform.h"

namespace engine::detail {

struct ColliderProxy;

class ChangeTracker {
  public:
    ChangeTracker() = default;
    ~ChangeTracker();
    ChangeTracker(const ChangeTracker&) = delete;
    ChangeTracker& operator=(const ChangeTracker&) = delete;

    // A collider or body on `t` joined the world / left it; calls pair up.
    void Watch(Transform& t);
    void Unwatch(Transform& t);
    // `p` is a static collider from now on / no longer (part of a sync, so not a change itself).
    // While static, changes of its transform queue it (see TakeMoved).
    void AddStatic(ColliderProxy& p);
    void RemoveStatic(ColliderProxy& p);
    // Queues a static collider as if its transform had changed in the way `what` says.
    void Queue(ColliderProxy& p, TransformChange what);

    bool changed() const { return changed_; }
    void MarkChanged() { changed_ = true; }
    void ClearChanged() { changed_ = false; }

    struct Moved {
        ColliderProxy* proxy;
        TransformChange what;  // every change since it was last taken, combined
    };
    // The static colliders queued since the last call, each once, in the order of the world's
    // static list (staticIndex); the queue starts empty again.
    std::vector<Moved> TakeMoved();
    bool anyMoved() const { return !moved_.empty(); }
    std::size_t watchedCount() const { return watches_.size(); }

  private:
    struct TransformWatch final : TransformWatcher {
        TransformWatch(ChangeTracker& o, Transform& t) : owner(o), transform(t) {}
        void TransformChanged(Transform& t, TransformChange what) override;

        ChangeTracker& owner;
        Transform& transform;
        int users = 0;
        std::vector<ColliderProxy*> statics;
    };

    std::unordered_map<const Transform*, std::unique_ptr<TransformWatch>> watches_;
    std::vector<ColliderProxy*> moved_;
    bool changed_ = true;
};

}  // namespace engine::detail
