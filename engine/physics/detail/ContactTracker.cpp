/*
 * Gathers contact records during a step, then merges them with the previous step's list to produce
 * enter, stay and exit events. Both lists are sorted by the two ids and then the trigger flag, so
 * a single pass over them is enough. The finished list then becomes the previous one.
 */
#include "engine/physics/detail/ContactTracker.h"

#include <algorithm>
#include <tuple>

#include "engine/physics/Collider.h"

namespace engine::detail {

namespace {
bool KeyLess(const ContactRecord& x, const ContactRecord& y) {
    return std::tie(x.idA, x.idB, x.trigger) < std::tie(y.idA, y.idB, y.trigger);
}
bool SameKey(const ContactRecord& x, const ContactRecord& y) {
    return x.idA == y.idA && x.idB == y.idB && x.trigger == y.trigger;
}
}  // namespace

void ContactTracker::Add(Collider& first, Collider& second, bool trigger, const Vector3& point,
                         const Vector3& normal, const Vector3& relativeVelocity) {
    ContactRecord r;
    r.trigger = trigger;
    r.point = point;
    // Reports (7, 3) and (3, 7) must share one key, so the lower id goes first; the normal and
    // relative velocity flip with the swap to keep their meaning.
    const bool swap = second.GetInstanceID() < first.GetInstanceID();
    r.a = swap ? &second : &first;
    r.b = swap ? &first : &second;
    r.idA = r.a->GetInstanceID();
    r.idB = r.b->GetInstanceID();
    r.normal = swap ? -normal : normal;
    r.relativeVelocity = swap ? -relativeVelocity : relativeVelocity;
    current_.push_back(r);
}

void ContactTracker::Finish(std::vector<ContactEvent>& out) {
    // stable_sort keeps the first report of a pair, the one from the earliest sub-step.
    std::stable_sort(current_.begin(), current_.end(), KeyLess);
    current_.erase(std::unique(current_.begin(), current_.end(), SameKey), current_.end());

    auto prev = previous_.begin();
    auto cur = current_.begin();
    // Previous pairs 1-2 and 1-3 against current 1-3 and 2-4 give Exit, Stay, Enter. An Exit
    // carries the record from the last step that touched, a Stay the new one.
    while (prev != previous_.end() || cur != current_.end()) {
        if (cur == current_.end() || (prev != previous_.end() && KeyLess(*prev, *cur))) {
            out.push_back({ContactPhase::Exit, *prev++});
        } else if (prev == previous_.end() || KeyLess(*cur, *prev)) {
            out.push_back({ContactPhase::Enter, *cur++});
        } else {
            out.push_back({ContactPhase::Stay, *cur++});
            ++prev;
        }
    }
    previous_.swap(current_);
    current_.clear();
}

// Erasing keeps the remaining records in order, so previous_ stays sorted for the next merge.
void ContactTracker::Forget(const Collider& c) {
    const auto mentions = [&c](const ContactRecord& r) { return r.a == &c || r.b == &c; };
    std::erase_if(previous_, mentions);
    std::erase_if(current_, mentions);
}

}  // namespace engine::detail
