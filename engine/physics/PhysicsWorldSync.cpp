// PhysicsWorld: keeping the Bullet world's structure in line with the components.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;
using Mode = detail::ColliderProxy::Mode;

namespace {

// Every object goes in with the same group and mask; PairFilter makes the real decision.
constexpr int kGroup = btBroadphaseProxy::DefaultFilter;
constexpr int kMask = btBroadphaseProxy::AllFilter;

std::unique_ptr<btCollisionObject> NewObject(ColliderProxy& p, const Collider& c, bool onBody) {
    auto o = std::make_unique<btCollisionObject>();
    o->setCollisionShape(p.shape.get());
    o->setUserPointer(static_cast<detail::ObjectTag*>(&p));
    int flags =
        onBody ? btCollisionObject::CF_KINEMATIC_OBJECT : btCollisionObject::CF_STATIC_OBJECT;
    if (p.trigger) flags |= btCollisionObject::CF_NO_CONTACT_RESPONSE;
    o->setCollisionFlags(flags);
    // Static objects sleep, so Bullet's per-step bounding-box pass skips them; objects riding a
    // body stay awake and are re-boxed every step.
    o->forceActivationState(onBody ? DISABLE_DEACTIVATION : ISLAND_SLEEPING);
    o->setFriction(c.friction());
    o->setRestitution(c.bounciness());
    return o;
}

float MinHalfExtent(const ColliderProxy& p) {
    const Vector3 h = p.scaledShape.HalfExtents();
    return std::min({h.x, h.y, h.z});
}

// Bullet's broadphase tree grows by insertion without rebalancing: a scene built in order along
// the track (as builders do) becomes a deep chain, and a short ray then visits most of it. The same
// objects inserted in a scrambled order give a balanced tree. The scramble is a fixed permutation,
// so runs stay deterministic.
void ScrambleOrder(std::vector<Collider*>& items) {
    if (items.size() < 16) return;
    std::uint32_t x = 2463534242u;
    for (std::size_t i = items.size() - 1; i > 0; --i) {
        x ^= x << 13;
        x ^= x >> 17;
        x ^= x << 5;
        std::swap(items[i], items[x % (i + 1)]);
    }
}

btVector3 AxisFactors(RigidbodyConstraints c, RigidbodyConstraints x, RigidbodyConstraints y,
                      RigidbodyConstraints z) {
    return btVector3(HasFlag(c, x) ? 0.f : 1.f, HasFlag(c, y) ? 0.f : 1.f,
                     HasFlag(c, z) ? 0.f : 1.f);
}

}  // namespace

void PhysicsWorld::Reconcile() {
    auto& s = *state_;
    // A reconcile can queue more work (a body rebuilt after its colliders moved in); a few rounds
    // settle any hierarchy.
    for (int round = 0; round < 4 && !(s.dirtyBodies.empty() && s.dirtyColliders.empty());
         ++round) {
        for (Rigidbody* b : std::exchange(s.dirtyBodies, {})) {
            b->proxy_->queued = false;
            if (!b->proxy_->rebuildQueued) {
                b->proxy_->rebuildQueued = true;
                s.rebuildBodies.push_back(b);
            }
        }
        std::vector<Collider*> colliders = std::exchange(s.dirtyColliders, {});
        ScrambleOrder(colliders);
        for (Collider* c : colliders) {
            c->proxy_->queued = false;
            ReconcileCollider(*c);
        }
    }
    for (Rigidbody* b : std::exchange(s.rebuildBodies, {})) {
        b->proxy_->rebuildQueued = false;
        RebuildBody(*b);
    }
    if (s.pairsStale) RefreshDynamicPairs();
}

void PhysicsWorld::ReconcileCollider(Collider& c) {
    DetachCollider(c);
    if (c.enabled_ && c.gameObject().activeInHierarchy()) AttachCollider(c);
}

void PhysicsWorld::DetachCollider(Collider& c) {
    auto& s = *state_;
    ColliderProxy& p = *c.proxy_;
    switch (p.mode) {
        case Mode::Detached:
            return;
        case Mode::Static: {
            s.changes.RemoveStatic(p);
            s.world->removeCollisionObject(p.object.get());
            // Swap-remove from the static list.
            const std::size_t i = p.staticIndex;
            s.statics[i] = s.statics.back();
            s.statics[i].proxy->staticIndex = i;
            s.statics.pop_back();
            break;
        }
        case Mode::BodyTrigger:
            s.world->removeCollisionObject(p.object.get());
            std::erase(p.body->triggers, &p);
            break;
        case Mode::BodySolid: {
            // The body's compound points at this collider's shape: rebuild it before the shape
            // goes.
            BodyProxy* body = p.body;
            std::erase(body->solids, &p);
            p.mode = Mode::Detached;
            RebuildBody(body->owner);
            break;
        }
    }
    p.mode = Mode::Detached;
    p.body = nullptr;
    p.childIndex = -1;
    p.object.reset();
    p.shape.reset();
}

void PhysicsWorld::AttachCollider(Collider& c) {
    auto& s = *state_;
    ColliderProxy& p = *c.proxy_;
    Vector3 scale;
    const btTransform pose = detail::ColliderPose(c, &scale);
    p.builtScale = scale;
    p.builtParent = c.transform().parent();
    p.scaledShape = c.shape().Scaled(scale);
    p.shape = detail::MakeShape(p.scaledShape);
    p.trigger = c.isTrigger_;
    p.layer = c.gameObject().layer;

    Rigidbody* rb = c.gameObject().GetComponentInParent<Rigidbody>();
    if (rb && !rb->proxy_) rb = nullptr;  // a second Rigidbody on one object, never registered
    if (!rb) {
        p.mode = Mode::Static;
        p.object = NewObject(p, c, false);
        p.object->setWorldTransform(pose);
        s.world->addCollisionObject(p.object.get(), kGroup, kMask);
        p.staticIndex = s.statics.size();
        s.statics.push_back({&c.transform(), &p});
        s.changes.AddStatic(p);
        // A transform changed before its collider came in is looked at once more by the next sync,
        // as for any other change since the last.
        if (c.transform().hasChanged) s.changes.Queue(p, TransformChange::Hierarchy);
        return;
    }
    BodyProxy& body = *rb->proxy_;
    p.body = &body;
    p.localToBody = detail::BodyPose(*rb).inverse() * pose;
    if (p.trigger) {
        p.mode = Mode::BodyTrigger;
        p.object = NewObject(p, c, true);
        p.object->setWorldTransform(pose);
        s.world->addCollisionObject(p.object.get(), kGroup, kMask);
        body.triggers.push_back(&p);
    } else {
        p.mode = Mode::BodySolid;
        body.solids.push_back(&p);
        if (!body.rebuildQueued) {
            body.rebuildQueued = true;
            s.rebuildBodies.push_back(rb);
        }
    }
}

void PhysicsWorld::RebuildBody(Rigidbody& b) {
    auto& s = *state_;
    BodyProxy& p = *b.proxy_;
    btRigidBody& body = *p.rigid;
    if (p.inWorld) {
        b.velocity_ = detail::FromBt(body.getLinearVelocity());
        b.angularVelocity_ = detail::FromBt(body.getAngularVelocity()) * Mathf::Rad2Deg;
        s.world->removeRigidBody(&body);
        p.inWorld = false;
    }

    float minHalf = 0.f;
    for (std::size_t i = 0; i < p.solids.size(); ++i) {
        p.solids[i]->childIndex = static_cast<int>(i);
        minHalf =
            i == 0 ? MinHalfExtent(*p.solids[i]) : std::min(minHalf, MinHalfExtent(*p.solids[i]));
    }
    std::unique_ptr<btCompoundShape> old = std::move(p.compound);
    if (p.solids.size() == 1) {
        p.offset = p.solids[0]->localToBody;
        body.setCollisionShape(p.solids[0]->shape.get());
    } else {
        p.offset = btTransform::getIdentity();
        p.compound = std::make_unique<btCompoundShape>(false, static_cast<int>(p.solids.size()));
        for (ColliderProxy* cp : p.solids)
            p.compound->addChildShape(cp->localToBody, cp->shape.get());
        body.setCollisionShape(p.compound.get());
    }
    p.offsetInv = p.offset.inverse();
    old.reset();  // no longer referenced by the body

    // Mass, kinematic state, constraints, gravity.
    int flags = body.getCollisionFlags() &
                ~(btCollisionObject::CF_STATIC_OBJECT | btCollisionObject::CF_KINEMATIC_OBJECT);
    if (b.isKinematic_) {
        body.setMassProps(0.f, btVector3(0, 0, 0));
        flags |= btCollisionObject::CF_KINEMATIC_OBJECT;
    } else {
        btVector3 inertia(0, 0, 0);
        if (p.solids.empty())
            inertia.setValue(0.4f * b.mass_, 0.4f * b.mass_, 0.4f * b.mass_);  // a unit ball
        else
            body.getCollisionShape()->calculateLocalInertia(b.mass_, inertia);
        body.setMassProps(b.mass_, inertia);
    }
    body.setCollisionFlags(flags);
    using RC = RigidbodyConstraints;
    body.setLinearFactor(
        AxisFactors(b.constraints_, RC::FreezePositionX, RC::FreezePositionY, RC::FreezePositionZ));
    body.setAngularFactor(
        AxisFactors(b.constraints_, RC::FreezeRotationX, RC::FreezeRotationY, RC::FreezeRotationZ));
    body.updateInertiaTensor();
    if (b.useGravity_) {
        body.setFlags(body.getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(detail::ToBt(s.gravity));
    } else {
        body.setFlags(body.getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
    body.forceActivationState(DISABLE_DEACTIVATION);
    if (!p.solids.empty()) {
        body.setFriction(p.solids[0]->owner.friction());
        body.setRestitution(p.solids[0]->owner.bounciness());
    }
    // Continuous collision: a body that moves more than its thinnest half extent in one sub-step is
    // swept with a ball that fits inside it, so it cannot pass through a floor. Bullet does this
    // for single-part bodies only; bodies of several solid parts rely on the sub-steps.
    body.setCcdMotionThreshold(minHalf);
    body.setCcdSweptSphereRadius(0.9f * minHalf);

    const btTransform pose = p.RigidPoseFor(detail::BodyPose(b));
    body.setWorldTransform(pose);
    body.setInterpolationWorldTransform(pose);
    p.kinematicFrom = p.kinematicTo = pose;
    p.layerSource = p.solids.empty() ? &b.gameObject() : &p.solids[0]->owner.gameObject();
    p.layer = p.layerSource->layer;
    for (ColliderProxy* t : p.triggers) t->object->setWorldTransform(p.PartPose(pose, *t));

    if (b.gameObject().activeInHierarchy()) {
        s.world->addRigidBody(&body, kGroup, kMask);
        p.inWorld = true;
        body.setLinearVelocity(detail::ToBt(b.velocity_) * body.getLinearFactor());
        body.setAngularVelocity(detail::ToBt(b.angularVelocity_ * Mathf::Deg2Rad) *
                                body.getAngularFactor());
    }
}

void PhysicsWorld::RefreshDynamicPairs() {
    // Pairs are filtered when the broadphase first sees them; after the layer table changed, take
    // every moving object out and put it back so its pairs are found and filtered afresh. Static
    // colliders only pair with moving ones, so this covers every pair.
    auto& s = *state_;
    s.pairsStale = false;
    for (Rigidbody* b : s.bodies) {
        BodyProxy& p = *b->proxy_;
        if (!p.inWorld) continue;
        const btVector3 v = p.rigid->getLinearVelocity(), w = p.rigid->getAngularVelocity();
        s.world->removeRigidBody(p.rigid.get());
        s.world->addRigidBody(p.rigid.get(), kGroup, kMask);
        p.rigid->setLinearVelocity(v);
        p.rigid->setAngularVelocity(w);
        for (ColliderProxy* t : p.triggers) {
            s.world->removeCollisionObject(t->object.get());
            s.world->addCollisionObject(t->object.get(), kGroup, kMask);
        }
    }
}

}  // namespace engine
