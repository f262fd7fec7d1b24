/*
 * Forwards static calls to the PhysicsWorld of the current engine, which is looked up on each call
 * and not cached here. The Raycast overloads all end in the one taking origin, direction and hit.
 * Casting and changing settings go through WorldOrLog, while reading gravity or a layer pair
 * without a world falls back silently to a default.
 */
#include "engine/physics/Physics.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/LayerMatrix.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

namespace {
PhysicsWorld* WorldOrLog(const char* what) {
    PhysicsWorld* w = Physics::world();
    if (!w) Debug::LogError("Physics.", what, ": the engine has no PhysicsWorld subsystem");
    return w;
}
bool LayersValid(int a, int b, const char* what) {
    if (LayerMatrix::Valid(a) && LayerMatrix::Valid(b)) return true;
    Debug::LogError("Physics.", what, ": layers must be 0 to 31, not ", a, " and ", b);
    return false;
}
}  // namespace

PhysicsWorld* Physics::world() {
    Engine* e = Engine::currentOrNull();
    return e ? e->GetSubsystem<PhysicsWorld>() : nullptr;
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                      float maxDistance, int layerMask) {
    PhysicsWorld* w = WorldOrLog("Raycast");
    if (!w) return false;
    return w->Raycast(Ray{origin, direction}, hit, maxDistance, layerMask);
}

bool Physics::Raycast(const Vector3& origin, const Vector3& direction, float maxDistance,
                      int layerMask) {
    RaycastHit ignored;
    // Passing a RaycastHit third selects the full overload; a distance there would call this one
    // again.
    return Raycast(origin, direction, ignored, maxDistance, layerMask);
}

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    return Raycast(ray.origin, ray.direction, hit, maxDistance, layerMask);
}

Vector3 Physics::gravity() {
    PhysicsWorld* w = world();
    return w ? w->gravity() : kDefaultGravity;
}

void Physics::setGravity(const Vector3& g) {
    if (PhysicsWorld* w = WorldOrLog("gravity")) w->setGravity(g);
}

void Physics::IgnoreLayerCollision(int layerA, int layerB, bool ignore) {
    if (!LayersValid(layerA, layerB, "IgnoreLayerCollision")) return;
    if (PhysicsWorld* w = WorldOrLog("IgnoreLayerCollision"))
        w->IgnoreLayerCollision(layerA, layerB, ignore);
}

bool Physics::GetIgnoreLayerCollision(int layerA, int layerB) {
    // LayerMatrix reads a bad layer as 0, so without this check a question about layers 40 and 8
    // would be answered for 0 and 8.
    if (!LayersValid(layerA, layerB, "GetIgnoreLayerCollision")) return false;
    PhysicsWorld* w = world();
    return w && w->GetIgnoreLayerCollision(layerA, layerB);
}

}  // namespace engine
