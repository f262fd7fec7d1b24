// PhysicsWorld: construction, component registration and world settings.
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;

PhysicsWorld::PhysicsWorld(int subSteps) : state_(std::make_unique<detail::WorldState>(subSteps)) {
    // Components made before the world existed join it now: bodies first, so that colliders find
    // the body they belong to.
    Engine* e = Engine::currentOrNull();
    if (!e) return;
    for (auto& o : e->objects())
        if (auto* b = o->GetComponent<Rigidbody>(); b && !b->world_) Register(*b);
    for (auto& o : e->objects())
        for (Collider* c : o->GetComponents<Collider>())
            if (!c->world_) Register(*c);
}

PhysicsWorld::~PhysicsWorld() {
    auto& s = *state_;
    for (Rigidbody* b : s.bodies) {
        if (b->proxy_->inWorld) s.world->removeRigidBody(b->proxy_->rigid.get());
        b->proxy_.reset();
        b->world_ = nullptr;
    }
    for (Collider* c : s.colliders) {
        if (c->proxy_->object) s.world->removeCollisionObject(c->proxy_->object.get());
        c->proxy_.reset();
        c->world_ = nullptr;
    }
}

void PhysicsWorld::OnWorldShifted(const Vector3& delta) {
    const btVector3 d = detail::ToBt(delta);
    for (Rigidbody* b : state_->bodies) {
        detail::BodyProxy& p = *b->proxy_;
        p.kinematicFrom.setOrigin(p.kinematicFrom.getOrigin() - d);
        p.kinematicTo.setOrigin(p.kinematicTo.getOrigin() - d);
        p.stepStart.setOrigin(p.stepStart.getOrigin() - d);
    }
}

void PhysicsWorld::OnFixedStep(float fixedDeltaTime) {
    Step(fixedDeltaTime);
}

int PhysicsWorld::subSteps() const {
    return state_->subSteps;
}
std::size_t PhysicsWorld::colliderCount() const {
    return state_->colliders.size();
}
const PhysicsWorld::SyncStats& PhysicsWorld::syncStats() const {
    return state_->stats;
}

Vector3 PhysicsWorld::gravity() const {
    return state_->gravity;
}

void PhysicsWorld::setGravity(const Vector3& g) {
    if (!std::isfinite(g.x) || !std::isfinite(g.y) || !std::isfinite(g.z)) {
        Debug::LogError("Physics.gravity must be finite");
        return;
    }
    if (g == state_->gravity) return;
    state_->gravity = g;
    // Bullet hands the new value to every body that follows the world's gravity.
    state_->world->setGravity(detail::ToBt(g));
}

void PhysicsWorld::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!LayerMatrix::Valid(layerA) || !LayerMatrix::Valid(layerB)) {
        Debug::LogError("IgnoreLayerCollision: layers must be 0 to 31, not ", layerA, " and ",
                        layerB);
        return;
    }
    if (state_->layers.Ignored(layerA, layerB) == ignore) return;
    state_->layers.SetIgnored(layerA, layerB, ignore);
    state_->pairsStale = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layerA, int layerB) const {
    return state_->layers.Ignored(layerA, layerB);
}

// ---------------------------------------------------------------------------------------------
// Registration. Changes are queued and applied by Reconcile at the next step or query, so that the
// order of activation calls across a hierarchy never matters. Removal happens at once, since the
// component is about to be freed.

void PhysicsWorld::Register(Collider& c) {
    c.world_ = this;
    c.proxy_ = std::make_unique<ColliderProxy>(c);
    state_->colliders.push_back(&c);
    state_->changes.Watch(c.transform());
    MarkDirty(c);
}

void PhysicsWorld::Unregister(Collider& c) {
    if (!c.proxy_) return;
    auto& s = *state_;
    DetachCollider(c);
    s.contacts.Forget(c);
    std::erase(s.colliders, &c);
    std::erase(s.dirtyColliders, &c);
    s.changes.Unwatch(c.transform());
    c.proxy_.reset();
    c.world_ = nullptr;
}

void PhysicsWorld::MarkDirty(Collider& c) {
    if (!c.proxy_) return;
    state_->changes.MarkChanged();
    if (c.proxy_->queued) return;
    c.proxy_->queued = true;
    state_->dirtyColliders.push_back(&c);
}

void PhysicsWorld::Register(Rigidbody& b) {
    b.world_ = this;
    b.proxy_ = std::make_unique<BodyProxy>(b);
    state_->bodies.push_back(&b);
    state_->changes.Watch(b.transform());
    MarkDirty(b);
    // Colliders already below this object now belong to it.
    for (Collider* c : b.gameObject().GetComponentsInChildren<Collider>(true)) MarkDirty(*c);
}

void PhysicsWorld::Unregister(Rigidbody& b) {
    if (!b.proxy_) return;
    auto& s = *state_;
    BodyProxy& p = *b.proxy_;
    if (p.inWorld) s.world->removeRigidBody(p.rigid.get());
    p.inWorld = false;
    // Its colliders fall back to being static (or join a body further up) at the next reconcile.
    std::vector<ColliderProxy*> parts = p.solids;
    parts.insert(parts.end(), p.triggers.begin(), p.triggers.end());
    for (ColliderProxy* cp : parts) {
        if (cp->object) s.world->removeCollisionObject(cp->object.get());
        cp->object.reset();
        cp->shape.reset();
        cp->mode = ColliderProxy::Mode::Detached;
        cp->body = nullptr;
        cp->childIndex = -1;
        MarkDirty(cp->owner);
    }
    std::erase(s.bodies, &b);
    std::erase(s.dirtyBodies, &b);
    std::erase(s.rebuildBodies, &b);
    s.changes.Unwatch(b.transform());
    b.proxy_.reset();
    b.world_ = nullptr;
}

void PhysicsWorld::MarkDirty(Rigidbody& b) {
    if (!b.proxy_) return;
    state_->changes.MarkChanged();
    if (b.proxy_->queued) return;
    b.proxy_->queued = true;
    state_->dirtyBodies.push_back(&b);
}

}  // namespace engine
