#include "run/Layers.h"

#include <initializer_list>

#include "engine/physics/Physics.h"

namespace run {

namespace {

// The special layers and the only layers each of them meets.
struct LayerRule {
    int layer;
    std::initializer_list<int> meets;
};

}  // namespace

void SetRunCollisionMatrix() {
    const LayerRule rules[] = {
        {kRunnerFeetLayer, {kGroundLayer}},
        {kRacerFeetLayer, {kGroundLayer, kRunnerFeetLayer}},
        {kSensorLayer, {0}},
        {kKillProbeLayer, {kGroundLayer, kWaterLayer}},
        {kWaterLayer, {kKillProbeLayer, kCoinCheckLayer}},
        {kPickupLayer, {0}},
        {kRoamerLayer, {0, kRoamerZoneLayer}},
        {kRoamerZoneLayer, {kRoamerLayer}},
        {kDoorSensorLayer, {0}},
        {kCoinCheckLayer, {kWaterLayer}},
        {kHelpProbeLayer, {0}},
    };
    // Rules are applied in order, and a later rule's "meets" wins over an earlier one's
    // "ignores", so every pair named by either side meets.
    for (const LayerRule& rule : rules)
        for (int other = 0; other < 32; ++other) {
            bool meets = false;
            for (int m : rule.meets) meets = meets || m == other;
            engine::Physics::IgnoreLayerCollision(rule.layer, other, !meets);
        }
    for (const LayerRule& rule : rules)
        for (int m : rule.meets) engine::Physics::IgnoreLayerCollision(rule.layer, m, false);
}

}  // namespace run
