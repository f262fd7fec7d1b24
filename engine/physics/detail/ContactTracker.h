// Private: turns "these pairs touch this step" into enter / stay / exit events.
//
// The world reports every touching pair it finds during a step (from several sub-steps and sweeps,
// duplicates allowed); Finish() compares the set with the previous step's and lists the changes in
// a stable order (by the colliders' instance ids). A pair that stops touching, for whatever reason
// (moved apart, disabled, deactivated), exits at the next Finish(). Forget() drops every pair of a
// collider that is about to be freed, so no event ever names a dead collider.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Collider;
}

namespace engine::detail {

struct ContactRecord {
    Collider* a = nullptr;  // the collider with the lower instance id
    Collider* b = nullptr;
    std::uint64_t idA = 0, idB = 0;
    bool trigger = false;
    Vector3 point{0, 0, 0};
    Vector3 normal{0, 1, 0};            // pointing from b toward a
    Vector3 relativeVelocity{0, 0, 0};  // b's velocity minus a's
};

enum class ContactPhase : unsigned char { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase;
    ContactRecord contact;
};

class ContactTracker {
  public:
    // `normal` points from `second` toward `first`; `relativeVelocity` is second's minus first's.
    void Add(Collider& first, Collider& second, bool trigger, const Vector3& point,
             const Vector3& normal, const Vector3& relativeVelocity);
    // Appends this step's events to `out` and starts the next step.
    void Finish(std::vector<ContactEvent>& out);
    void Forget(const Collider& c);

    std::size_t activeCount() const { return previous_.size(); }

  private:
    std::vector<ContactRecord> previous_;  // sorted, unique
    std::vector<ContactRecord> current_;
};

}  // namespace engine::detail
