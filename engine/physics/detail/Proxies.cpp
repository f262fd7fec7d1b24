/*
 * Builds Bullet shapes and poses from engine colliders and bodies, and leads from a Bullet object
 * back to its collider. The way back relies on the user pointer holding an ObjectTag, whose kind
 * tells which proxy to cast to. Poses leave scale out, so it has to be in the shape description
 * before MakeShape gets it.
 */
#include "engine/physics/detail/Proxies.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/BulletMath.h"

namespace engine::detail {

BodyProxy::BodyProxy(Rigidbody& b) : ObjectTag(Kind::Body), owner(b) {
    compound = std::make_unique<btCompoundShape>(false, 0);
    btRigidBody::btRigidBodyConstructionInfo info(b.mass(), nullptr, compound.get());
    rigid = std::make_unique<btRigidBody>(info);
    // A void pointer must be read back as the type it was stored as, so this cast matches the one
    // in ResolveProxy.
    rigid->setUserPointer(static_cast<ObjectTag*>(this));
    body = this;  // the tag of a body names the body itself, so its own parts never pair with it
}

// Members are destroyed in reverse order of declaration, so rigid goes before the compound it may
// point to.
BodyProxy::~BodyProxy() = default;

btTransform ColliderProxy::WorldTransform() const {
    // A solid part has no collision object of its own, so its pose is derived from the body's.
    if (mode == Mode::BodySolid && body)
        return body->PartPose(body->rigid->getWorldTransform(), *this);
    if (object) return object->getWorldTransform();
    return btTransform::getIdentity();
}

// A box of 2 x 0.1 x 3 gives 0.1, a sphere its diameter.
float ColliderProxy::Thickness() const {
    const Vector3 h = scaledShape.HalfExtents();
    return 2.f * std::min({h.x, h.y, h.z});
}

std::unique_ptr<btCollisionShape> MakeShape(const ShapeDesc& scaled) {
    const ShapeDesc d = scaled.Sanitized();
    switch (d.kind) {
        case ShapeDesc::Kind::Box: {
            // A smallest half extent of 0.05 leads to a margin of 0.01; from 0.2 up, the cap of
            // 0.04 applies.
            const Vector3 half = d.size * 0.5f;
            auto box = std::make_unique<btBoxShape>(ToBt(half));
            // Bullet keeps the outer size and rounds the corners by the margin; a margin larger
            // than a thin box's half thickness would turn it inside out.
            box->setMargin(std::min(0.04f, 0.2f * std::min({half.x, half.y, half.z})));
            return box;
        }
        case ShapeDesc::Kind::Sphere:
            return std::make_unique<btSphereShape>(d.radius);
        case ShapeDesc::Kind::Capsule: {
            // Bullet's capsule length leaves out the caps: height 2 and radius 0.5 give 1, and a
            // height below the diameter gives 0.
            const float cylinder = std::max(0.f, d.height - 2.f * d.radius);
            if (d.direction == 0) return std::make_unique<btCapsuleShapeX>(d.radius, cylinder);
            if (d.direction == 2) return std::make_unique<btCapsuleShapeZ>(d.radius, cylinder);
            return std::make_unique<btCapsuleShape>(d.radius, cylinder);
        }
    }
    return std::make_unique<btSphereShape>(ShapeDesc::kMinDimension);
}

btTransform ColliderPose(const Collider& c, Vector3* scaleOut) {
    // One walk up the hierarchy: position, rotation and scale all come from the world matrix.
    const Matrix4 m = c.transform().localToWorldMatrix();
    const Vector3 axes[3] = {Vector3(m[0]), Vector3(m[1]), Vector3(m[2])};
    const Vector3 scale{glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
    if (scaleOut) *scaleOut = scale;
    // The full matrix scales the centre too: an offset of 1 under scale 2 lands 2 units from the
    // object's origin.
    const Vector3 origin = Vector3(m * Vector4(c.center(), 1.f));
    Quaternion rotation = c.transform().rotation();
    // Dividing by a scale near zero would give unusable axes, so a flattened object takes the
    // transform's own rotation instead.
    if (scale.x > 1e-6f && scale.y > 1e-6f && scale.z > 1e-6f)
        rotation =
            glm::quat_cast(glm::mat3(axes[0] / scale.x, axes[1] / scale.y, axes[2] / scale.z));
    return ToBt(glm::normalize(rotation), origin);
}

btTransform BodyPose(const Rigidbody& b) {
    const Transform& t = b.transform();
    return ToBt(t.rotation(), t.position());
}

ColliderProxy* ResolveProxy(const btCollisionObject* object, int childIndex) {
    if (!object) return nullptr;
    auto* tag = static_cast<ObjectTag*>(object->getUserPointer());
    if (!tag) return nullptr;
    if (tag->kind == ObjectTag::Kind::Collider) return static_cast<ColliderProxy*>(tag);
    auto* body = static_cast<BodyProxy*>(tag);
    if (body->solids.empty()) return nullptr;
    const auto i = static_cast<std::size_t>(childIndex);
    // With three solids, index 2 picks the third, while -1 or 3 falls back to the first; a body
    // with one solid has no compound child to name.
    return (childIndex >= 0 && i < body->solids.size()) ? body->solids[i] : body->solids[0];
}

Collider* ResolveCollider(const btCollisionObject* object, int childIndex) {
    ColliderProxy* p = ResolveProxy(object, childIndex);
    return p ? &p->owner : nullptr;
}

}  // namespace engine::detail
