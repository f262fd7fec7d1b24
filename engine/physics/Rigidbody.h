// Rigidbody — puts an object under the physics world's control.
//
// Add it to an object that also has (or whose children have) colliders; its solid colliders move
// with it and collide, its trigger colliders report overlaps. Each physics step the world
// integrates the body (gravity, forces, contacts) and writes the pose back to the object's
// transform; moving the transform from game code teleports the body. Velocities are in units per
// second; angular velocity is in degrees per second about each world axis.
//
//     auto* rb = runner->AddComponent<engine::Rigidbody>();
//     rb->setMass(30);
//     rb->setFreezeRotation(true);                   // a runner must not tip over
//     rb->AddForce({0, 36000, 0});                   // next step: velocity += F * 0.02 / mass
//     rb->setVelocity({0, rb->velocity().y, 45});    // keep vertical speed, force the rest
//
// Destroy(rb) takes the object out of physics: it stops moving and its colliders become static.
// A kinematic body is moved only by its transform; it pushes dynamic bodies and reports contacts.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class PhysicsWorld;
namespace detail {
struct BodyProxy;
}

enum class ForceMode {
    Force,           // continuous, scaled by step / mass (the default)
    Acceleration,    // continuous, scaled by step (mass ignored)
    Impulse,         // instant, scaled by 1 / mass
    VelocityChange,  // instant, added to the velocity as it is
};

enum class RigidbodyConstraints : std::uint8_t {
    None = 0,
    FreezePositionX = 1 << 1,
    FreezePositionY = 1 << 2,
    FreezePositionZ = 1 << 3,
    FreezeRotationX = 1 << 4,
    FreezeRotationY = 1 << 5,
    FreezeRotationZ = 1 << 6,
    FreezePosition = FreezePositionX | FreezePositionY | FreezePositionZ,
    FreezeRotation = FreezeRotationX | FreezeRotationY | FreezeRotationZ,
    FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<std::uint8_t>(a) |
                                             static_cast<std::uint8_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
    return (static_cast<std::uint8_t>(set) & static_cast<std::uint8_t>(flag)) ==
           static_cast<std::uint8_t>(flag);
}

class Rigidbody final : public Component {
  public:
    Rigidbody();
    ~Rigidbody() override;

    float mass() const { return mass_; }
    // Values that are not finite and above zero are refused with a logged error.
    void setMass(float mass);

    Vector3 velocity() const;
    void setVelocity(const Vector3& v);
    Vector3 angularVelocity() const;
    void setAngularVelocity(const Vector3& degreesPerSecond);

    bool useGravity() const { return useGravity_; }
    void setUseGravity(bool on);
    bool isKinematic() const { return isKinematic_; }
    void setIsKinematic(bool on);

    RigidbodyConstraints constraints() const { return constraints_; }
    void setConstraints(RigidbodyConstraints c);
    bool freezeRotation() const {
        return HasFlag(constraints_, RigidbodyConstraints::FreezeRotation);
    }
    void setFreezeRotation(bool on);

    // Ignored for kinematic bodies. Continuous forces apply over the next physics step and are then
    // used up; instant ones change the velocity now.
    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);

    // Whether the world is simulating this body right now (registered and active).
    bool isSimulated() const;

  protected:
    void OnAttached() override;
    void OnActiveChanged(bool activeInHierarchy) override;
    void OnDetached() override;

  private:
    friend class PhysicsWorld;

    void markDirty();

    // Hot: read by the world every step.
    Vector3 pendingForce_{0, 0, 0};  // force to apply through the next step (world units, N)
    // Used while the body is not simulated (no world, inactive): kept and handed over on entry.
    Vector3 velocity_{0, 0, 0};
    Vector3 angularVelocity_{0, 0, 0};
    // Settings.
    float mass_ = 1.f;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;

    PhysicsWorld* world_ = nullptr;
    std::unique_ptr<detail::BodyProxy> proxy_;
};

}  // namespace engine
