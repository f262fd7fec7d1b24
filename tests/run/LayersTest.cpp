// The run's collision matrix: each special layer meets exactly the layers it names, whichever side
// names the pair, and the layers it does not touch keep meeting everything.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "run/Layers.h"

namespace {

TEST(RunLayers, EachSpecialLayerMeetsOnlyWhatItNames) {
    engine::Engine eng;
    eng.AddSubsystem<engine::PhysicsWorld>();
    run::SetRunCollisionMatrix();
    struct Pair {
        int a, b;
        bool meet;
    };
    const Pair pairs[] = {
        {run::kRunnerFeetLayer, run::kGroundLayer, true},
        {run::kRunnerFeetLayer, 0, false},  // feet never report a trigger: the body does
        {run::kRunnerFeetLayer, run::kPickupLayer, false},
        {run::kRunnerFeetLayer, run::kRunnerFeetLayer, false},
        {run::kKillProbeLayer, run::kGroundLayer, true},
        {run::kKillProbeLayer, run::kWaterLayer, true},
        {run::kKillProbeLayer, 0, false},
        {run::kKillProbeLayer, run::kDoorSensorLayer, false},
        {run::kWaterLayer, run::kCoinCheckLayer, true},
        {run::kWaterLayer, 0, false},
        {run::kCoinCheckLayer, run::kGroundLayer, false},
        {run::kPickupLayer, 0, true},
        {run::kPickupLayer, run::kRoamerLayer, false},
        {run::kRoamerLayer, 0, true},
        {run::kRoamerLayer, run::kRoamerZoneLayer, true},
        {run::kRoamerLayer, run::kGroundLayer, false},
        {run::kRoamerZoneLayer, 0, false},
        {run::kDoorSensorLayer, 0, true},
        {run::kDoorSensorLayer, run::kRoamerLayer, false},
        // The computer runners' feet stand on the ground and touch the player's feet, but pass
        // through the hazards' trigger volumes (their bodies report those), and the tutorial's
        // probe meets only layer 0.
        {run::kRacerFeetLayer, run::kGroundLayer, true},
        {run::kRacerFeetLayer, run::kRunnerFeetLayer, true},
        {run::kRacerFeetLayer, 0, false},
        {run::kSensorLayer, 0, true},
        {run::kSensorLayer, run::kGroundLayer, false},
        {run::kHelpProbeLayer, 0, true},
        {run::kHelpProbeLayer, run::kGroundLayer, false},
        {run::kHelpProbeLayer, run::kRacerFeetLayer, false},
        // Layers no rule names are left as the engine has them.
        {0, 0, true},
        {0, run::kGroundLayer, true},
        {run::kGroundLayer, run::kGroundLayer, true},
        {3, 0, true},
    };
    for (const Pair& p : pairs) {
        SCOPED_TRACE(testing::Message() << p.a << " / " << p.b);
        EXPECT_EQ(!engine::Physics::GetIgnoreLayerCollision(p.a, p.b), p.meet);
        EXPECT_EQ(!engine::Physics::GetIgnoreLayerCollision(p.b, p.a), p.meet);
    }
}

}  // namespace
