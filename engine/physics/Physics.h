// Physics — game code's door to the physics world of the running engine.
//
//     engine::RaycastHit hit;
//     if (engine::Physics::Raycast(body.position(), -runner.up(), hit, 4.f) &&
//         hit.collider->tag().find("Ground") != std::string::npos) { ... }
//     engine::Physics::setGravity(engine::Physics::gravity() + engine::Vector3{0, -1, 0});
//     engine::Physics::IgnoreLayerCollision(8, 8);   // runners pass through each other
//
// Rays report the nearest collider they meet within maxDistance, triggers included, skipping the
// colliders whose inside they start in. A layer mask selects layers by bit (1 << layer). Rays
// longer than kMaxRayDistance are cut to it (the precision of a hit falls with the ray's length).
//
// Everything forwards to the PhysicsWorld subsystem of Engine::current(); without one, calls log an
// error, rays miss and gravity reads as its default.
#pragma once

#include <limits>

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace engine {

class PhysicsWorld;

struct Physics {
    static constexpr int AllLayers = ~0;
    static constexpr float kMaxRayDistance = 10000.f;
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();
    static constexpr Vector3 kDefaultGravity{0, -9.81f, 0};

    static bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                        float maxDistance = kInfinity, int layerMask = AllLayers);
    static bool Raycast(const Vector3& origin, const Vector3& direction,
                        float maxDistance = kInfinity, int layerMask = AllLayers);
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        int layerMask = AllLayers);

    static Vector3 gravity();
    static void setGravity(const Vector3& g);

    // Layers 0-31; other values are refused with a logged error.
    static void IgnoreLayerCollision(int layerA, int layerB, bool ignore = true);
    static bool GetIgnoreLayerCollision(int layerA, int layerB);

    // The world of the current engine, or nullptr.
    static PhysicsWorld* world();
};

}  // namespace engine
