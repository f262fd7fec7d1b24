// PickupTally — counts what a runner really collects, by kind, for the run report.
//
// Put it on the object that carries the runner's body trigger: it hears the same contacts as the
// runner's own contact table. A contact is only a candidate; the tally confirms it after the
// frame's updates by what the pickup rules did to the object (a coin is switched off, anything
// else is sent 200 units back), so a coin touched by a halted runner, or a booster met during a
// booster, is not counted. It reads, and never changes, the game.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace bots {

class PickupTally : public engine::Behaviour {
  public:
    // Collected pickups by tag ("Coin", "Key", "Booster", ...).
    const std::map<std::string, int>& counts() const { return counts_; }
    int count(const std::string& tag) const;

    // Whether a tag names something the runner collects.
    static bool Counts(const std::string& tag);

    void OnTriggerEnter(engine::Collider& other) override;
    void LateUpdate() override;

  private:
    struct Candidate {
        engine::Ref<engine::GameObject> object;
        std::string tag;
        float z;
    };
    std::vector<Candidate> candidates_;
    std::map<std::string, int> counts_;
};

}  // namespace bots
