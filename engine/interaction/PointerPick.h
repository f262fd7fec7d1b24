// PointerPick — the object a camera's ray through a screen point hits, for pages that act on the
// name of the button pressed.
//
//     if (Input::GetMouseButtonDown(0))
//         if (auto hit = PickAt(Camera::main(), Input::mousePosition()))
//         onButton(hit->gameObject->name);
//
// Returns nothing without a camera, without a physics world or when the ray hits nothing. The hit
// (and the ray) are handed back so that pages can keep them as their `hit` / `ray` fields.
#pragma once

#include <optional>

#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace engine {

class Camera;

struct PointerHit {
    Ray ray;
    RaycastHit hit;
    GameObject* gameObject = nullptr;
};

std::optional<PointerHit> PickAt(Camera* camera, const Vector3& screenPoint);

}  // namespace engine
