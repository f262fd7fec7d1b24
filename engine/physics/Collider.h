// Collider — the shape of an object for contacts and ray casts. Use BoxCollider, SphereCollider or
// CapsuleCollider.
//
// A collider belongs to the nearest Rigidbody on its object or above it; without one it is static:
// it never moves by itself but follows its object's transform when game code moves it (a whole
// track segment can be moved at once). A trigger (setIsTrigger(true)) has no physical response; it
// reports OnTriggerEnter / OnTriggerStay (once per physics step) / OnTriggerExit instead. Solid
// colliders report OnCollisionEnter. Contacts are reported only where at least one side has a rigid
// body, to the enabled behaviours of both colliders' objects (and of the rigid body's object, when
// the collider sits on a child of it). Disabling a collider or deactivating its object ends its
// contacts: the other side gets OnTriggerExit at the next physics step. Destroying it ends them
// silently.
//
// Layers (GameObject::layer, see Physics::IgnoreLayerCollision) are per collider, with one limit: a
// rigid body with several solid colliders collides by the layer of the first. Likewise friction and
// bounciness of such a body are its first solid collider's. `center` is in the object's local
// space; sizes are scaled by the object's world scale.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/ShapeDesc.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;
namespace detail {
struct ColliderProxy;
}

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    Vector3 center() const { return center_; }
    void setCenter(const Vector3& c);

    // Surface material. Friction and bounciness of a contact are the products of both colliders'
    // values, so a runner with friction 0 slides along any floor without losing speed.
    float friction() const { return friction_; }
    void setFriction(float f);
    float bounciness() const { return bounciness_; }
    void setBounciness(float b);

    // The rigid body this collider moves with (the nearest one on this object or a parent).
    Rigidbody* attachedRigidbody() const;
    // Enabled, on an active object and known to a physics world.
    bool isSimulated() const;

    // The shape in the object's local space, before scale and centre.
    virtual ShapeDesc shape() const = 0;

  protected:
    Collider();
    // Subclasses call this when their size changes.
    void shapeChanged();

    void OnAttached() override;
    void OnActiveChanged(bool activeInHierarchy) override;
    void OnDetached() override;

  private:
    friend class PhysicsWorld;

    void markDirty();

    Vector3 center_{0, 0, 0};
    float friction_ = 0.6f;
    float bounciness_ = 0.f;
    bool isTrigger_ = false;
    bool enabled_ = true;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<detail::ColliderProxy> proxy_;
};

}  // namespace engine
