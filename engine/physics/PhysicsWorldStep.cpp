// PhysicsWorld: one physics step — sync in, integrate, contacts out.
#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

using detail::BodyProxy;
using detail::ColliderProxy;
using detail::ContactPhase;
using Mode = detail::ColliderProxy::Mode;

namespace {

bool SameTransform(const btTransform& a, const btTransform& b) {
    constexpr float kEps = 1e-5f;
    return (a.getOrigin() - b.getOrigin()).length2() < kEps * kEps &&
           std::fabs(std::fabs(a.getRotation().dot(b.getRotation())) - 1.f) < kEps;
}

btTransform Interpolate(const btTransform& from, const btTransform& to, float t) {
    return btTransform(from.getRotation().slerp(to.getRotation(), t),
                       from.getOrigin().lerp(to.getOrigin(), t));
}

// The layer a collider collides by: a rigid body's solid parts share the body's broadphase entry,
// which takes the layer of its (first) solid collider.
int CollisionLayer(const ColliderProxy& p) {
    return (p.mode == Mode::BodySolid && p.body) ? p.body->layer : p.layer;
}

Vector3 StartVelocity(const BodyProxy* b) {
    return b ? detail::FromBt(b->velocityAtStart) : Vector3{0, 0, 0};
}

// Records a touching pair if it is one the game hears about: at least one side on a rigid body
// (a solid pair needs a dynamic one), not two parts of one body, layers not ignoring each other.
void Report(detail::WorldState& s, ColliderProxy& a, ColliderProxy& b, bool trigger,
            const Vector3& point, const Vector3& normalTowardA) {
    if (a.mode == Mode::Detached || b.mode == Mode::Detached) return;
    if (!a.body && !b.body) return;
    if (a.body == b.body) return;
    if (!trigger) {
        const bool dynamicA = a.body && !a.body->owner.isKinematic();
        const bool dynamicB = b.body && !b.body->owner.isKinematic();
        if (!dynamicA && !dynamicB) return;
    }
    if (!s.layers.Collide(CollisionLayer(a), CollisionLayer(b))) return;
    s.contacts.Add(a.owner, b.owner, trigger, point, normalTowardA,
                   StartVelocity(b.body) - StartVelocity(a.body));
}

// Collects everything a fast collider passes over during a step.
class SweepCollector final : public btCollisionWorld::ConvexResultCallback {
  public:
    SweepCollector(detail::WorldState& s, ColliderProxy& self) : state_(s), self_(self) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        const auto* tag = static_cast<const detail::ObjectTag*>(o->getUserPointer());
        if (!tag || tag->body == self_.body) return false;
        // Solid against solid is the solver's business (and continuous collision's).
        if (!self_.trigger && !tag->trigger) return false;
        return state_.layers.Collide(CollisionLayer(self_), tag->layer);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool) override {
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        if (ColliderProxy* other = detail::ResolveProxy(r.m_hitCollisionObject, child))
            Report(state_, self_, *other, true, detail::FromBt(r.m_hitPointLocal),
                   -detail::FromBt(r.m_hitNormalLocal));
        // Leave the closest fraction at 1, so that every hit along the way is reported.
        return m_closestHitFraction;
    }

  private:
    detail::WorldState& state_;
    ColliderProxy& self_;
};

// The behaviours that hear about a collider's contacts: those on its object and, when it sits on a
// child of a rigid body, those on the body's object.
std::vector<Behaviour*> Receivers(const Collider& c) {
    std::vector<Behaviour*> out;
    const auto collect = [&out](const GameObject& obj) {
        for (auto& comp : obj.components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) out.push_back(b);
    };
    collect(c.gameObject());
    if (const Rigidbody* rb = c.attachedRigidbody(); rb && &rb->gameObject() != &c.gameObject())
        collect(rb->gameObject());
    return out;
}

template <class Fn>
void SendTo(const Collider& receiver, Fn&& call) {
    for (Behaviour* b : Receivers(receiver))
        if (b->alive() && b->isActiveAndEnabled()) call(*b);
}

Collision MakeCollision(Collider& other, const Vector3& point, const Vector3& normal,
                        const Vector3& relativeVelocity) {
    Collision c;
    c.collider = &other;
    c.rigidbody = other.attachedRigidbody();
    c.gameObject = &other.gameObject();
    c.transform = &other.transform();
    c.point = point;
    c.normal = normal;
    c.relativeVelocity = relativeVelocity;
    return c;
}

}  // namespace

void PhysicsWorld::Step(float dt) {
    if (!std::isfinite(dt) || dt <= 0.f) return;
    auto& s = *state_;
    SyncScene(true);
    SyncBodies(true);
    Reconcile();  // attached colliders whose scale or layer changed
    for (Rigidbody* b : s.bodies) {
        BodyProxy& p = *b->proxy_;
        if (!p.inWorld) continue;
        p.stepStart = b->isKinematic_ ? p.kinematicFrom : p.rigid->getWorldTransform();
        p.velocityAtStart = p.rigid->getLinearVelocity();
    }
    const float h = dt / static_cast<float>(s.subSteps);
    for (int i = 0; i < s.subSteps; ++i) SubStep(h, i, s.subSteps);
    SweepFastColliders();
    WriteBackBodies();
    // The bodies' bounding boxes are the step's start poses until a query takes in where they are.
    s.changes.MarkChanged();
    DeliverContacts();
}

void PhysicsWorld::SyncScene(bool stepping) {
    Reconcile();
    SyncStatics(stepping);
    Reconcile();  // statics that were re-parented or re-scaled
}

void PhysicsWorld::SyncBodies(bool stepping) {
    auto& s = *state_;
    for (Rigidbody* b : s.bodies) {
        BodyProxy& p = *b->proxy_;
        if (!p.inWorld) continue;
        Transform& t = b->transform();
        if (p.layerSource && p.layerSource->layer != p.layer) {
            p.layer = p.layerSource->layer;
            s.pairsStale = true;
        }
        const bool moved = t.hasChanged;
        if (moved) {
            // Game code moved the object: the body jumps there, keeping its velocity.
            const btTransform pose = p.RigidPoseFor(detail::BodyPose(*b));
            if (b->isKinematic_) {
                p.kinematicTo = pose;
            } else {
                p.rigid->setWorldTransform(pose);
                p.rigid->setInterpolationWorldTransform(pose);
            }
            t.hasChanged = false;
        }
        // A query between steps sees a kinematic body where its transform already put it.
        if (b->isKinematic_ && !stepping) p.rigid->setWorldTransform(p.kinematicTo);
        if (moved || !stepping) s.world->updateSingleAabb(p.rigid.get());

        // Colliders on children follow their own transforms relative to the body.
        const auto follow = [&](ColliderProxy& cp) {
            if (cp.owner.gameObject().layer != cp.layer) {
                MarkDirty(cp.owner);  // re-attached with its new layer
                return;
            }
            Transform& ct = cp.owner.transform();
            if (&ct == &t || !ct.hasChanged) return;
            ct.hasChanged = false;
            Vector3 scale;
            const btTransform pose = detail::ColliderPose(cp.owner, &scale);
            if (glm::length(scale - cp.builtScale) > 1e-5f) {
                MarkDirty(cp.owner);
                return;
            }
            const btTransform local = detail::BodyPose(*b).inverse() * pose;
            if (SameTransform(local, cp.localToBody)) return;
            cp.localToBody = local;
            if (cp.mode != Mode::BodySolid) return;
            if (p.compound) {
                p.compound->updateChildTransform(cp.childIndex, local);
                return;
            }
            // The body is this part: move its frame, keeping the object where it is.
            const btTransform objectPose = p.ObjectPose();
            p.offset = local;
            p.offsetInv = local.inverse();
            p.rigid->setWorldTransform(p.RigidPoseFor(objectPose));
            p.rigid->setInterpolationWorldTransform(p.rigid->getWorldTransform());
        };
        for (ColliderProxy* cp : p.solids) follow(*cp);
        for (ColliderProxy* cp : p.triggers) follow(*cp);
        for (ColliderProxy* cp : p.triggers) {
            cp->object->setWorldTransform(p.PartPose(p.rigid->getWorldTransform(), *cp));
            if (!stepping) s.world->updateSingleAabb(cp->object.get());
        }
    }
}

void PhysicsWorld::SubStep(float h, int index, int count) {
    auto& s = *state_;
    const float t = static_cast<float>(index + 1) / static_cast<float>(count);
    for (Rigidbody* b : s.bodies) {
        BodyProxy& p = *b->proxy_;
        if (!p.inWorld) continue;
        if (b->isKinematic_) {
            p.rigid->setWorldTransform(Interpolate(p.stepStart, p.kinematicTo, t));
        } else if (b->pendingForce_ != Vector3{0, 0, 0}) {
            // Bullet clears forces after each of its steps; the game's force lasts the whole step.
            p.rigid->applyCentralForce(detail::ToBt(b->pendingForce_));
        }
    }
    s.world->stepSimulation(h, 0, h);
    for (Rigidbody* b : s.bodies) {
        BodyProxy& p = *b->proxy_;
        if (!p.inWorld) continue;
        for (ColliderProxy* cp : p.triggers)
            cp->object->setWorldTransform(p.PartPose(p.rigid->getWorldTransform(), *cp));
    }
    GatherManifoldContacts();
}

void PhysicsWorld::GatherManifoldContacts() {
    auto& s = *state_;
    const int n = s.dispatcher->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = s.dispatcher->getManifoldByIndexInternal(i);
        const int points = m->getNumContacts();
        for (int j = 0; j < points; ++j) {
            const btManifoldPoint& pt = m->getContactPoint(j);
            ColliderProxy* a = detail::ResolveProxy(m->getBody0(), pt.m_index0);
            ColliderProxy* b = detail::ResolveProxy(m->getBody1(), pt.m_index1);
            if (!a || !b) continue;
            const bool trigger = a->trigger || b->trigger;
            // Triggers count real overlap; solid contacts count from Bullet's contact distance,
            // so a body resting on a floor stays in contact.
            const float limit = trigger ? 0.f : m->getContactBreakingThreshold();
            if (pt.getDistance() > limit) continue;
            const Vector3 point = 0.5f * (detail::FromBt(pt.getPositionWorldOnA()) +
                                          detail::FromBt(pt.getPositionWorldOnB()));
            Report(s, *a, *b, trigger, point, detail::FromBt(pt.m_normalWorldOnB));
        }
    }
}

void PhysicsWorld::SweepFastColliders() {
    auto& s = *state_;
    for (Rigidbody* b : s.bodies) {
        BodyProxy& p = *b->proxy_;
        if (!p.inWorld) continue;
        const btTransform& from = p.stepStart;
        const btTransform& to = p.rigid->getWorldTransform();
        const float perSubStep =
            (to.getOrigin() - from.getOrigin()).length() / static_cast<float>(s.subSteps);
        const auto sweep = [&](ColliderProxy& cp) {
            // Contacts are checked once per sub-step: a collider that moves less than its own
            // thickness in between cannot skip over anything.
            if (perSubStep <= cp.Thickness()) return;
            SweepCollector collector(s, cp);
            s.world->convexSweepTest(static_cast<const btConvexShape*>(cp.shape.get()),
                                     p.PartPose(from, cp), p.PartPose(to, cp), collector);
        };
        for (ColliderProxy* cp : p.solids) sweep(*cp);
        for (ColliderProxy* cp : p.triggers) sweep(*cp);
    }
}

void PhysicsWorld::WriteBackBodies() {
    auto& s = *state_;
    for (Rigidbody* b : s.bodies) {
        b->pendingForce_ = {0, 0, 0};
        BodyProxy& p = *b->proxy_;
        if (!p.inWorld) continue;
        if (b->isKinematic_) {
            p.kinematicFrom = p.kinematicTo;
            continue;
        }
        const btTransform w = p.ObjectPose();
        Transform& t = b->transform();
        t.setPosition(detail::FromBt(w.getOrigin()));
        if (!b->freezeRotation()) t.setRotation(detail::FromBt(w.getRotation()));
        // The move above is the body's own: not a teleport, and its parts moved along with it.
        t.hasChanged = false;
        for (ColliderProxy* cp : p.solids) cp->owner.transform().hasChanged = false;
        for (ColliderProxy* cp : p.triggers) cp->owner.transform().hasChanged = false;
    }
}

void PhysicsWorld::DeliverContacts() {
    auto& s = *state_;
    s.events.clear();
    s.contacts.Finish(s.events);
    // Handlers may change the scene (deactivate a trigger, move a segment); nothing they do frees a
    // collider before the end of the frame, so the pointers stay valid throughout.
    for (const detail::ContactEvent& ev : s.events) {
        Collider& a = *ev.contact.a;
        Collider& b = *ev.contact.b;
        if (ev.phase != ContactPhase::Exit && (!a.isSimulated() || !b.isSimulated())) continue;
        if (ev.contact.trigger) {
            switch (ev.phase) {
                case ContactPhase::Enter:
                    SendTo(a, [&](Behaviour& r) { r.OnTriggerEnter(b); });
                    SendTo(b, [&](Behaviour& r) { r.OnTriggerEnter(a); });
                    break;
                case ContactPhase::Stay:
                    SendTo(a, [&](Behaviour& r) { r.OnTriggerStay(b); });
                    SendTo(b, [&](Behaviour& r) { r.OnTriggerStay(a); });
                    break;
                case ContactPhase::Exit:
                    SendTo(a, [&](Behaviour& r) { r.OnTriggerExit(b); });
                    SendTo(b, [&](Behaviour& r) { r.OnTriggerExit(a); });
                    break;
            }
        } else if (ev.phase == ContactPhase::Enter) {
            const detail::ContactRecord& c = ev.contact;
            const Collision forA = MakeCollision(b, c.point, c.normal, c.relativeVelocity);
            const Collision forB = MakeCollision(a, c.point, -c.normal, -c.relativeVelocity);
            SendTo(a, [&](Behaviour& r) { r.OnCollisionEnter(forA); });
            SendTo(b, [&](Behaviour& r) { r.OnCollisionEnter(forB); });
        }
    }
}

}  // namespace engine
