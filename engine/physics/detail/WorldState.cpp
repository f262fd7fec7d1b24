#include "engine/physics/detail/WorldState.h"

namespace engine::detail {

bool PairFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
    const auto* o0 = static_cast<const btCollisionObject*>(p0->m_clientObject);
    const auto* o1 = static_cast<const btCollisionObject*>(p1->m_clientObject);
    const auto* t0 = o0 ? static_cast<const ObjectTag*>(o0->getUserPointer()) : nullptr;
    const auto* t1 = o1 ? static_cast<const ObjectTag*>(o1->getUserPointer()) : nullptr;
    // Bullet's own sweeps test against objects we never made (none exist today): let them be.
    if (!t0 || !t1) return true;
    if (!t0->body && !t1->body) return false;  // two static colliders never meet
    if (t0->body == t1->body) return false;    // parts of one rigid body
    return layers_.Collide(t0->layer, t1->layer);
}

WorldState::WorldState(int steps) : subSteps(steps < 1 ? 1 : steps) {
    config = std::make_unique<btDefaultCollisionConfiguration>();
    dispatcher = std::make_unique<btCollisionDispatcher>(config.get());
    broadphase = std::make_unique<btDbvtBroadphase>();
    solver = std::make_unique<btSequentialImpulseConstraintSolver>();
    world = std::make_unique<btDiscreteDynamicsWorld>(dispatcher.get(), broadphase.get(),
                                                      solver.get(), config.get());
    filter = std::make_unique<PairFilter>(layers);
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(filter.get());
    // Static colliders sleep and are re-boxed only when moved; a step's cost then follows the
    // number of rigid bodies, not the size of the track.
    world->setForceUpdateAllAabbs(false);
    world->setGravity(btVector3(gravity.x, gravity.y, gravity.z));
}

WorldState::~WorldState() {
    // Remove whatever is left before the world goes (components normally took theirs out).
    if (world) {
        for (int i = world->getNumCollisionObjects() - 1; i >= 0; --i)
            world->removeCollisionObject(world->getCollisionObjectArray()[i]);
    }
    world.reset();
    broadphase->getOverlappingPairCache()->setOverlapFilterCallback(nullptr);
}

}  // namespace engine::detail
