// PhysicsWorld: keeping static colliders where their transforms put them.
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

using detail::ColliderProxy;

namespace {

// Two axis directions closer than this (about 0.08 degrees) are one.
constexpr float kSameAxis = 1e-6f;

// Whether the last turn of the collider's own object left its shape where the physics world has
// it: a ball centred on the object turned any way, or a capsule whose centre lies on its axis
// turned about that axis (a spinning coin). Only the object's own rotation may have changed, so
// its position, its scale and everything above it are as they were.
bool TurnsInPlace(const ColliderProxy& p) {
    const Vector3 centre = p.owner.center();
    switch (p.scaledShape.kind) {
        case ShapeDesc::Kind::Sphere:
            return centre == Vector3{0, 0, 0};
        case ShapeDesc::Kind::Capsule: {
            const int axis = p.scaledShape.direction;
            if (centre[(axis + 1) % 3] != 0.f || centre[(axis + 2) % 3] != 0.f) return false;
            Vector3 unit{0, 0, 0};
            unit[axis] = 1.f;
            const Vector3 now = p.owner.transform().rotation() * unit;
            const Vector3 built =
                detail::FromBt(p.object->getWorldTransform().getBasis().getColumn(axis));
            // A capsule is the same either way up.
            return std::fabs(glm::dot(now, built)) > 1.f - kSameAxis;
        }
        case ShapeDesc::Kind::Box:
            return false;
    }
    return false;
}

}  // namespace

bool PhysicsWorld::QueryNeedsSync() const {
    const auto& s = *state_;
    return s.changes.changed() || s.changes.anyMoved() || !s.dirtyColliders.empty() ||
           !s.dirtyBodies.empty() || !s.rebuildBodies.empty();
}

void PhysicsWorld::SyncStatics(bool checkLayers) {
    auto& s = *state_;
    const std::vector<detail::ChangeTracker::Moved> moved = s.changes.TakeMoved();
    if (!checkLayers) {
        for (const auto& m : moved) SyncStatic(*m.proxy, m.what);
        return;
    }
    // Moved ones and new layers, in the order of the static list (syncs only queue structural
    // work, so the list holds still meanwhile).
    std::size_t next = 0;
    for (const detail::StaticEntry& e : s.statics) {
        ColliderProxy& p = *e.proxy;
        TransformChange what = TransformChange::None;
        if (next < moved.size() && moved[next].proxy == &p) what = moved[next++].what;
        if (what == TransformChange::None && p.owner.gameObject().layer == p.layer) continue;
        SyncStatic(p, what);
    }
}

void PhysicsWorld::SyncStatic(ColliderProxy& p, TransformChange what) {
    Transform& t = p.owner.transform();
    t.hasChanged = false;
    if (t.gameObject().layer != p.layer || t.parent() != p.builtParent) {
        MarkDirty(p.owner);  // re-added (new layer) or maybe now part of a rigid body
        return;
    }
    if (what == TransformChange::OwnRotation && TurnsInPlace(p)) return;
    Vector3 scale;
    const btTransform pose = detail::ColliderPose(p.owner, &scale);
    if (glm::length(scale - p.builtScale) > 1e-5f) {
        MarkDirty(p.owner);
        return;
    }
    p.object->setWorldTransform(pose);
    state_->world->updateSingleAabb(p.object.get());
    ++state_->stats.staticReposes;
}

}  // namespace engine
