// Private: what the physics world keeps per collider and per rigid body on the Bullet side.
//
// Every Bullet collision object we create carries an ObjectTag as its user pointer, so contacts and
// ray hits lead back to the engine's components. A static collider and a trigger on a rigid body
// each own one collision object; the solid colliders of a rigid body are children of the body's
// compound shape, in the order of BodyProxy::solids (a contact's child index picks the collider).
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include <btBulletDynamicsCommon.h>

#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {
class Collider;
class GameObject;
class Rigidbody;
class Transform;
}  // namespace engine

namespace engine::detail {

struct BodyProxy;

struct ObjectTag {
    enum class Kind : unsigned char { Collider, Body };
    Kind kind;
    bool trigger = false;
    int layer = 0;
    BodyProxy* body = nullptr;  // the rigid body the object moves with, if any

    explicit ObjectTag(Kind k) : kind(k) {}
};

struct ColliderProxy : ObjectTag {
    enum class Mode : unsigned char { Detached, Static, BodySolid, BodyTrigger };

    explicit ColliderProxy(Collider& c) : ObjectTag(Kind::Collider), owner(c) {}

    Collider& owner;
    Mode mode = Mode::Detached;
    bool queued = false;    // in the world's dirty list
    ShapeDesc scaledShape;  // the shape as built, world scale applied
    Vector3 builtScale{1, 1, 1};
    const Transform* builtParent = nullptr;
    std::unique_ptr<btCollisionShape> shape;
    std::unique_ptr<btCollisionObject> object;  // Static and BodyTrigger
    int childIndex = -1;                        // BodySolid: index in the body's compound
    btTransform localToBody = btTransform::getIdentity();
    std::size_t staticIndex = 0;  // Static: slot in the world's static list
    // Static: what changed since the world last synced it (None when not queued).
    TransformChange moved = TransformChange::None;

    // The collider's pose in the world as Bullet sees it now.
    btTransform WorldTransform() const;
    // Thinnest extent of the shape, to decide when a fast collider needs a sweep.
    float Thickness() const;
};

struct BodyProxy : ObjectTag {
    explicit BodyProxy(Rigidbody& b);
    ~BodyProxy();

    Rigidbody& owner;
    bool queued = false;         // in the world's dirty list
    bool rebuildQueued = false;  // in the world's rebuild list
    bool inWorld = false;
    // The object whose layer the body's solid parts collide by: its (first) solid collider's.
    const GameObject* layerSource = nullptr;
    std::unique_ptr<btCompoundShape> compound;  // null while the body has exactly one solid part
    std::unique_ptr<btRigidBody> rigid;
    // The Bullet body's frame relative to the object. A body with one solid collider is that
    // collider's own shape at the collider's pose (Bullet's continuous collision only works for a
    // convex body, and the centre of mass sits in the collider); otherwise a compound at the
    // origin.
    btTransform offset = btTransform::getIdentity();
    btTransform offsetInv = btTransform::getIdentity();
    std::vector<ColliderProxy*> solids;  // compound children, in order
    std::vector<ColliderProxy*> triggers;
    // Step bookkeeping.
    btTransform stepStart = btTransform::getIdentity();
    btTransform kinematicFrom = btTransform::getIdentity();  // kinematic: pose after the last step
    btTransform kinematicTo = btTransform::getIdentity();  // kinematic: pose its transform asks for
    btVector3 velocityAtStart{0, 0, 0};

    btTransform RigidPoseFor(const btTransform& objectPose) const { return objectPose * offset; }
    btTransform ObjectPose() const { return rigid->getWorldTransform() * offsetInv; }
    btTransform PartPose(const btTransform& rigidPose, const ColliderProxy& part) const {
        return rigidPose * offsetInv * part.localToBody;
    }
};

// The Bullet shape for a (scaled) shape description.
std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& scaled);
// The collider's world pose from its transform (centre applied, scale left out) and the world
// scale, read from the transform's matrix.
btTransform ColliderPose(const Collider& c, Vector3* scaleOut = nullptr);
// The rigid body's world pose from its transform.
btTransform BodyPose(const Rigidbody& b);
// The collider behind a collision object and, for a rigid body's compound, the child index.
Collider* ResolveCollider(const btCollisionObject* object, int childIndex);
ColliderProxy* ResolveProxy(const btCollisionObject* object, int childIndex);

}  // namespace engine::detail
