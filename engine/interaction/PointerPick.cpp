/*
 * Builds the ray through the given camera, casts it and returns both ray and hit, or nothing when
 * any step fails.
 */
#include "engine/interaction/PointerPick.h"

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine {

std::optional<PointerHit> PickAt(Camera* camera, const Vector3& screenPoint) {
    // The world is looked up here first because Physics::Raycast logs an error without one.
    if (!camera || !Engine::currentOrNull() || !Engine::current().GetSubsystem<PhysicsWorld>())
        return std::nullopt;
    PointerHit out;
    out.ray = camera->ScreenPointToRay(screenPoint);
    if (!Physics::Raycast(out.ray, out.hit) || !out.hit.gameObject) return std::nullopt;
    out.gameObject = out.hit.gameObject;
    return out;
}

}  // namespace engine
