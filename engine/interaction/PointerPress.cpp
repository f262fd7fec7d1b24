/*
 * Turns a fresh pointer press that no canvas took into a ray from the main camera, and leaves
 * finding and calling the receivers to PhysicsWorld::DispatchMouseDown.
 */
#include "engine/interaction/PointerPress.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"

namespace engine {

void PointerPress::OnInput(InputState& input) {
    if (!input.pointerDown() || input.pointerTaken()) return;  // a canvas took it
    Camera* cam = Camera::main();
    auto* physics = Engine::current().GetSubsystem<PhysicsWorld>();
    if (!cam || !physics) return;
    const Vector2 p = input.pointerPosition();
    physics->DispatchMouseDown(cam->ScreenPointToRay({p.x, p.y, 0}));
}

}  // namespace engine
