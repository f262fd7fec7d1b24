/*
 * Keeps a collider's settings and its link to the physics world. Attaching registers it; after
 * that a change only stores the value and marks the collider dirty, and the world takes it in at
 * its next step or query. Detaching or destroying it unregisters it at once.
 */
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/detail/Proxies.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
    // Unregister clears world_, so this does nothing when OnDetached has already run.
    if (world_) world_->Unregister(*this);
}

void Collider::setIsTrigger(bool on) {
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    markDirty();
}

void Collider::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    markDirty();
}

void Collider::setCenter(const Vector3& c) {
    if (!std::isfinite(c.x) || !std::isfinite(c.y) || !std::isfinite(c.z)) {
        Debug::LogError("Collider \"", gameObject().name, "\": centre must be finite");
        return;
    }
    center_ = c;
    markDirty();
}

void Collider::setFriction(float f) {
    // Infinity would pass through max, hence the finite test: -0.5, NaN and infinity are all
    // stored as 0.
    friction_ = std::isfinite(f) ? std::max(0.f, f) : 0.f;
    markDirty();
}

void Collider::setBounciness(float b) {
    bounciness_ = std::isfinite(b) ? std::max(0.f, b) : 0.f;
    markDirty();
}

Rigidbody* Collider::attachedRigidbody() const {
    return gameObject().GetComponentInParent<Rigidbody>();
}

bool Collider::isSimulated() const {
    return world_ && enabled_ && gameObject().activeInHierarchy();
}

void Collider::shapeChanged() {
    markDirty();
}

void Collider::markDirty() {
    if (world_) world_->MarkDirty(*this);
}

void Collider::OnAttached() {
    // Without a world yet, world_ stays null and the PhysicsWorld constructor registers the
    // collider later.
    if (Engine* e = Engine::currentOrNull())
        if (auto* w = e->GetSubsystem<PhysicsWorld>()) w->Register(*this);
}

void Collider::OnActiveChanged(bool) {
    markDirty();
}

void Collider::OnDetached() {
    if (world_) world_->Unregister(*this);
}

}  // namespace engine
