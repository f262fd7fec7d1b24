// PhysicsWorld — the engine subsystem that simulates rigid bodies and colliders (on Bullet).
//
//     engine::Engine engine;
//     auto& physics = engine.AddSubsystem<engine::PhysicsWorld>();
//     ... build objects with Rigidbody and colliders ...
//     engine.RunFrame(1 / 60.f);   // runs the fixed steps the frame's time asks for
//
// Each fixed step (0.02 s) the world: takes in the colliders and bodies that were added, removed,
// enabled or moved by game code (it watches their transforms; a static collider is re-posed only
// when its shape really moved: a ball or an upright capsule spinning about its own axis is not);
// integrates in `subSteps` equal sub-steps (forces and gravity act on each; continuous collision on
// fast bodies keeps them from passing through floors); writes the bodies' poses to their
// transforms; then delivers trigger enter / stay / exit and collision enter calls. Contacts seen in
// any sub-step count for the step, and a collider that moves further than its own thickness between
// sub-steps is swept, so a trigger crossed at any speed is entered once and left once.
//
// Game code talks to it through Physics (rays, gravity, layers) and the components. A ray cast
// first takes in what changed since the last step or query, and nothing when nothing did, so many
// rays in a row cost one sync. The frame loop's owner calls DispatchMouseDown with the camera's
// ray on a pointer press.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace engine {

class Collider;
class Rigidbody;
namespace detail {
struct ColliderProxy;
struct WorldState;
}  // namespace detail

class PhysicsWorld final : public Subsystem {
  public:
    // Three sub-steps of 6.7 ms keep a free fall within 0.7 % of the exact parabola and move a body
    // at 160 units/s by 1.07 units between contact checks, at three quarters of the cost of four.
    static constexpr int kDefaultSubSteps = 3;

    explicit PhysicsWorld(int subSteps = kDefaultSubSteps);
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Runs one physics step of `dt` seconds now (the frame loop does this through OnFixedStep).
    void Step(float dt);

    Vector3 gravity() const;
    void setGravity(const Vector3& g);
    void IgnoreLayerCollision(int layerA, int layerB, bool ignore);
    bool GetIgnoreLayerCollision(int layerA, int layerB) const;

    // The nearest collider along the ray within maxDistance whose layer is in layerMask.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask,
                 bool hitTriggers = true);
    // Casts the ray and calls OnMouseDown on the enabled behaviours of the object hit (and of its
    // rigid body's object). Returns whether something was hit.
    bool DispatchMouseDown(const Ray& ray);

    int subSteps() const;
    std::size_t colliderCount() const;

    // How much work the world's syncs did, for tools, tests and benchmarks.
    struct SyncStats {
        std::uint64_t staticReposes = 0;  // static colliders given a new pose in the broadphase
        std::uint64_t querySyncs = 0;     // ray casts that had to take in changes first
        std::uint64_t queries = 0;        // ray casts
    };
    const SyncStats& syncStats() const;

    // Subsystem hook: one physics step per fixed step of the frame loop.
    void OnFixedStep(float fixedDeltaTime) override;
    // The moved transforms re-sync at the next step like any teleport; only the kinematic poses
    // remembered from the last step move here, so a shifted kinematic body does not sweep back
    // across the whole track in its next step.
    void OnWorldShifted(const Vector3& delta) override;

  private:
    friend class Collider;
    friend class Rigidbody;

    // Component bookkeeping; changes are applied at the next step or query.
    void Register(Collider& c);
    void Unregister(Collider& c);
    void MarkDirty(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);
    void MarkDirty(Rigidbody& b);

    // Step stages (PhysicsWorldStep.cpp).
    // Takes in structural changes and moved static colliders; `stepping` also looks for static
    // colliders given a new layer (only the broadphase's pairs, made in steps, depend on it).
    void SyncScene(bool stepping);
    void SyncBodies(bool stepping);
    void SubStep(float h, int index, int count);
    void GatherManifoldContacts();
    void SweepFastColliders();
    void WriteBackBodies();
    void DeliverContacts();

    // Static colliders (PhysicsWorldStatics.cpp).
    void SyncStatics(bool checkLayers);
    void SyncStatic(detail::ColliderProxy& p, TransformChange what);
    // Whether a query must sync before it looks.
    bool QueryNeedsSync() const;

    // Structure (PhysicsWorldSync.cpp).
    void Reconcile();
    void ReconcileCollider(Collider& c);
    void DetachCollider(Collider& c);
    void AttachCollider(Collider& c);
    void RebuildBody(Rigidbody& b);
    void RefreshDynamicPairs();

    std::unique_ptr<detail::WorldState> state_;
};

}  // namespace engine
