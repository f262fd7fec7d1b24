// PhysicsWorld: ray casts and pointer presses on colliders.
#include <algorithm>
#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/WorldState.h"

namespace engine {

using detail::ColliderProxy;

namespace {

// Keeps the nearest acceptable hit. Layers and triggers are checked per collider (a rigid body's
// compound holds colliders of several objects), and a collider that contains the ray's origin is
// skipped, so a ray cast from inside a runner's own collider sees what lies beyond it.
class NearestHit final : public btCollisionWorld::RayResultCallback {
  public:
    // The mask becomes unsigned so that shifting it brings in zeros; AllLayers (-1) turns into 32
    // set bits.
    NearestHit(const btVector3& from, int layerMask, bool hitTriggers)
        : from_(from), layerMask_(static_cast<unsigned>(layerMask)), hitTriggers_(hitTriggers) {}

    bool needsCollision(btBroadphaseProxy* proxy) const override {
        const auto* o = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        return o && o->getUserPointer();
    }

    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // For a compound shape Bullet passes the child's index in m_triangleIndex; -1 stands for
        // no child.
        const int child = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
        ColliderProxy* p = detail::ResolveProxy(r.m_collisionObject, child);
        // Returning the old fraction leaves the ray uncut, so colliders behind a refused one can
        // still be hit.
        if (!p || !Accepts(*p)) return m_closestHitFraction;
        // Cutting the ray here makes the last accepted hit the nearest: after one at 0.4, a hit at
        // 0.7 is out of reach.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        proxy = p;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : r.m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }

    ColliderProxy* proxy = nullptr;
    btVector3 normal{0, 0, 0};

  private:
    bool Accepts(const ColliderProxy& p) const {
        if (p.trigger && !hitTriggers_) return false;
        const int layer = LayerMatrix::Clamp(p.owner.gameObject().layer);
        // With mask 256, layer 8 shifts down to 1 and passes, while layer 9 gives 0 and is
        // refused.
        if (((layerMask_ >> layer) & 1u) == 0) return false;
        // The origin is taken into the collider's own space, where scaledShape can test it.
        const btVector3 local = p.WorldTransform().invXform(from_);
        return !p.scaledShape.Contains(detail::FromBt(local));
    }

    btVector3 from_;
    unsigned layerMask_;
    bool hitTriggers_;
};

}  // namespace

bool PhysicsWorld::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                           bool hitTriggers) {
    const float length = glm::length(ray.direction);
    // Rejects a zero or non-finite direction before the division below.
    if (!std::isfinite(length) || length < 1e-8f) return false;
    if (!std::isfinite(ray.origin.x) || !std::isfinite(ray.origin.y) ||
        !std::isfinite(ray.origin.z))
        return false;
    // NaN fails every comparison and needs its own test; infinity passes and is cut to
    // kMaxRayDistance.
    if (std::isnan(maxDistance) || maxDistance <= 0.f) return false;
    const float distance = std::min(maxDistance, Physics::kMaxRayDistance);
    const Vector3 dir = ray.direction / length;

    ++state_->stats.queries;
    if (QueryNeedsSync()) {
        ++state_->stats.querySyncs;
        SyncScene(false);
        SyncBodies(false);
        // Work the sync itself queued (a part given a new layer) keeps QueryNeedsSync true.
        state_->changes.ClearChanged();
    }
    const btVector3 from = detail::ToBt(ray.origin);
    const btVector3 to = detail::ToBt(ray.origin + dir * distance);
    NearestHit nearest(from, layerMask, hitTriggers);
    state_->world->rayTest(from, to, nearest);
    if (!nearest.proxy) return false;

    Collider& c = nearest.proxy->owner;
    // Written only after a hit, so a miss leaves the caller's struct as it was.
    hit = RaycastHit{};
    hit.collider = &c;
    hit.rigidbody = c.attachedRigidbody();
    hit.gameObject = &c.gameObject();
    hit.transform = &c.transform();
    // The fraction is relative to the cut length: 0.25 of a 40 unit ray is 10 units, and dir has
    // length 1.
    hit.distance = nearest.m_closestHitFraction * distance;
    hit.point = ray.origin + dir * hit.distance;
    hit.normal = glm::normalize(detail::FromBt(nearest.normal));
    return true;
}

bool PhysicsWorld::DispatchMouseDown(const Ray& ray) {
    RaycastHit hit;
    if (!Raycast(ray, hit, Physics::kInfinity, Physics::AllLayers)) return false;
    // Collect first: a handler may add or remove behaviours.
    std::vector<Behaviour*> receivers;
    const auto collect = [&receivers](const GameObject& obj) {
        for (auto& comp : obj.components())
            if (auto* b = dynamic_cast<Behaviour*>(comp.get())) receivers.push_back(b);
    };
    collect(*hit.gameObject);
    // The body's object is added only when it differs from the one hit, or its behaviours would be
    // called twice.
    if (hit.rigidbody && &hit.rigidbody->gameObject() != hit.gameObject)
        collect(hit.rigidbody->gameObject());
    // State is tested just before each call, because an earlier handler may have disabled a later
    // receiver.
    for (Behaviour* b : receivers)
        if (b->alive() && b->isActiveAndEnabled()) b->OnMouseDown();
    // True means a collider was hit, even if no behaviour received the call.
    return true;
}

}  // namespace engine
