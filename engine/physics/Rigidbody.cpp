/*
 * Holds a rigid body's settings and velocities for game code and passes them to Bullet in two
 * ways. Velocity changes reach the live body at once while it is in the world. Mass, gravity,
 * kinematic state and constraints only mark the body dirty, and PhysicsWorld applies them when it
 * rebuilds the body. Forces gather in pendingForce_ until a step uses them up.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/detail/BulletMath.h"
#include "engine/physics/detail/Proxies.h"

namespace engine {

namespace {
bool Finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
}  // namespace

Rigidbody::Rigidbody() = default;

Rigidbody::~Rigidbody() {
    if (world_) world_->Unregister(*this);
}

void Rigidbody::setMass(float mass) {
    // Zero is refused because Bullet treats a massless body as immovable, and an impulse is
    // divided by the mass.
    if (!std::isfinite(mass) || mass <= 0.f) {
        Debug::LogError("Rigidbody \"", gameObject().name, "\": mass must be above zero, not ",
                        mass);
        return;
    }
    mass_ = mass;
    markDirty();
}

Vector3 Rigidbody::velocity() const {
    // In the world the solver keeps changing the velocity, so Bullet's value counts; velocity_ is
    // what was last set, or what RebuildBody saved on taking the body out.
    if (proxy_ && proxy_->inWorld) return detail::FromBt(proxy_->rigid->getLinearVelocity());
    return velocity_;
}

void Rigidbody::setVelocity(const Vector3& v) {
    if (!Finite(v)) {
        Debug::LogError("Rigidbody \"", gameObject().name, "\": velocity must be finite");
        return;
    }
    // Stored even while the body is out of the world, since RebuildBody starts it with this value
    // on adding it.
    velocity_ = v;
    if (proxy_ && proxy_->inWorld) {
        btRigidBody& body = *proxy_->rigid;
        // A frozen axis stays frozen whatever game code asks.
        body.setLinearVelocity(detail::ToBt(v) * body.getLinearFactor());
    }
}

Vector3 Rigidbody::angularVelocity() const {
    if (proxy_ && proxy_->inWorld)
        return detail::FromBt(proxy_->rigid->getAngularVelocity()) * Mathf::Rad2Deg;
    return angularVelocity_;
}

void Rigidbody::setAngularVelocity(const Vector3& degreesPerSecond) {
    if (!Finite(degreesPerSecond)) {
        Debug::LogError("Rigidbody \"", gameObject().name, "\": angular velocity must be finite");
        return;
    }
    angularVelocity_ = degreesPerSecond;
    if (proxy_ && proxy_->inWorld) {
        btRigidBody& body = *proxy_->rigid;
        // Bullet wants radians per second: 180 degrees becomes about 3.14.
        body.setAngularVelocity(detail::ToBt(degreesPerSecond * Mathf::Deg2Rad) *
                                body.getAngularFactor());
    }
}

void Rigidbody::setUseGravity(bool on) {
    if (useGravity_ == on) return;
    useGravity_ = on;
    markDirty();
}

void Rigidbody::setIsKinematic(bool on) {
    if (isKinematic_ == on) return;
    isKinematic_ = on;
    markDirty();
}

void Rigidbody::setConstraints(RigidbodyConstraints c) {
    constraints_ = c;
    markDirty();
}

void Rigidbody::setFreezeRotation(bool on) {
    const auto bits = static_cast<std::uint8_t>(constraints_);
    const auto rot = static_cast<std::uint8_t>(RigidbodyConstraints::FreezeRotation);
    // Changes the FreezeRotation bits alone, so frozen position axes stay frozen.
    setConstraints(static_cast<RigidbodyConstraints>(on ? (bits | rot) : (bits & ~rot)));
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode) {
    if (!Finite(force)) {
        Debug::LogError("Rigidbody \"", gameObject().name, "\": force must be finite");
        return;
    }
    if (isKinematic_) return;
    switch (mode) {
        case ForceMode::Force:
            // Applied in every sub-step, then cleared by WriteBackBodies.
            pendingForce_ += force;
            break;
        case ForceMode::Acceleration:
            // Bullet divides the mass out again: 10 on a mass of 2 is stored as 20 and still
            // accelerates by 10.
            pendingForce_ += force * mass_;
            break;
        case ForceMode::Impulse:
            // Acts at once, not at the next step: an impulse of 6 on a mass of 3 adds 2.
            setVelocity(velocity() + force / mass_);
            break;
        case ForceMode::VelocityChange:
            setVelocity(velocity() + force);
            break;
    }
}

bool Rigidbody::isSimulated() const {
    return proxy_ && proxy_->inWorld;
}

void Rigidbody::markDirty() {
    if (world_) world_->MarkDirty(*this);
}

void Rigidbody::OnAttached() {
    if (gameObject().GetComponents<Rigidbody>().size() > 1) {
        Debug::LogError("\"", gameObject().name,
                        "\" already has a Rigidbody; the second one is ignored");
        return;
    }
    if (Engine* e = Engine::currentOrNull())
        if (auto* w = e->GetSubsystem<PhysicsWorld>()) w->Register(*this);
}

void Rigidbody::OnActiveChanged(bool) {
    // The rebuild takes the body out and puts it back only if its object is active in the
    // hierarchy, carrying the velocities over.
    markDirty();
}

void Rigidbody::OnDetached() {
    if (world_) world_->Unregister(*this);
}

}  // namespace engine
