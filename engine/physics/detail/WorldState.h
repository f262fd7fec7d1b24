// Private: everything PhysicsWorld owns, the Bullet world included.
#pragma once

#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/ChangeTracker.h"
#include "engine/physics/detail/ContactTracker.h"
#include "engine/physics/detail/Proxies.h"

namespace engine::detail {

// Decides which pairs of collision objects the broadphase keeps: never two static ones, never two
// parts of one rigid body, never two objects on layers that ignore each other. Bullet's continuous
// collision sweeps ask it too, so a fast body is never stopped by a layer it ignores.
class PairFilter final : public btOverlapFilterCallback {
  public:
    explicit PairFilter(const LayerMatrix& layers) : layers_(layers) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

  private:
    const LayerMatrix& layers_;
};

struct StaticEntry {
    Transform* transform;
    ColliderProxy* proxy;
};

struct WorldState {
    explicit WorldState(int subSteps);
    ~WorldState();

    // Bullet, in construction order (destroyed in reverse).
    LayerMatrix layers;
    std::unique_ptr<btDefaultCollisionConfiguration> config;
    std::unique_ptr<btCollisionDispatcher> dispatcher;
    std::unique_ptr<btDbvtBroadphase> broadphase;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver;
    std::unique_ptr<btDiscreteDynamicsWorld> world;
    std::unique_ptr<PairFilter> filter;

    // Registered components (every live one the world knows, active or not).
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    // Pending structural work.
    std::vector<Collider*> dirtyColliders;
    std::vector<Rigidbody*> dirtyBodies;
    std::vector<Rigidbody*> rebuildBodies;
    bool pairsStale = false;  // the layer matrix changed: re-filter the pairs of moving objects
    // Static colliders in the world; those that moved are queued in `changes`, and each step scans
    // the list for new layers.
    std::vector<StaticEntry> statics;
    ChangeTracker changes;
    PhysicsWorld::SyncStats stats;

    Vector3 gravity{0, -9.81f, 0};
    int subSteps = 3;
    ContactTracker contacts;
    std::vector<ContactEvent> events;  // reused between steps
};

}  // namespace engine::detail
