#include "bots/PickupTally.h"

#include <array>
#include <string_view>

#include "engine/physics/Collider.h"

namespace bots {

namespace {

constexpr std::array<std::string_view, 13> kCollected{
    "Coin", "Key",  "Hat",        "Fruit",   "Ball",   "Umbrella",   "Trophy",
    "Dice", "Star", "Mysterybox", "Booster", "Magnet", "CoinDoubler"};

// Collected objects other than coins move 200 back; anything near that counts.
constexpr float kSentBack = 150.f;

}  // namespace

bool PickupTally::Counts(const std::string& tag) {
    for (std::string_view t : kCollected)
        if (t == tag) return true;
    return false;
}

int PickupTally::count(const std::string& tag) const {
    const auto it = counts_.find(tag);
    return it == counts_.end() ? 0 : it->second;
}

void PickupTally::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.tag();
    if (!Counts(tag)) return;
    candidates_.push_back({&other.gameObject(), tag, other.transform().position().z});
}

void PickupTally::LateUpdate() {
    for (const Candidate& c : candidates_) {
        const engine::GameObject* obj = c.object.get();
        if (!obj) continue;
        const bool taken =
            c.tag == "Coin" ? !obj->activeSelf() : obj->transform().position().z < c.z - kSentBack;
        if (taken) ++counts_[c.tag];
    }
    candidates_.clear();
}

}  // namespace bots
