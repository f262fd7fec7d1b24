// Collision and RaycastHit — what the physics world reports about a contact or a ray hit.
//
// Both name the collider that was touched and its own object and transform (a collider on a child
// of a rigid body reports the child), plus the rigid body it belongs to, if any. The pointers are
// valid for the duration of the call that hands them out (OnCollisionEnter) or, for a ray hit,
// until the end of the frame; keep a Ref<> to hold on to one longer.
#pragma once

#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

// Passed to OnCollisionEnter: the *other* collider, as seen from the receiving object.
struct Collision {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;  // the other collider's rigid body, or nullptr when static
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point{0, 0, 0};   // a contact point, in world space
    Vector3 normal{0, 1, 0};  // contact normal, pointing from the other toward the receiver
    Vector3 relativeVelocity{0, 0, 0};  // the other's velocity minus the receiver's, before impact
};

struct RaycastHit {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    GameObject* gameObject = nullptr;
    Transform* transform = nullptr;
    Vector3 point{0, 0, 0};   // where the ray met the collider's surface
    Vector3 normal{0, 0, 0};  // surface normal there
    float distance = 0;       // from the ray's origin to `point`
};

}  // namespace engine
