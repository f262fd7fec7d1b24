// Segments — the track pieces of the run scenes.
//
// A segment is laid out along +z from its origin to the measures of SegmentLayout. Its children,
// in order:
//   0 "EndPos"       the end anchor where the next segment attaches (first child, as the track
//                    builder expects)
//   1 "Triggers"     holds the changeover trigger "nextChanger" 20 units in, across the road,
//                    centred at the runner's standing height (so a restore point there stands the
//                    runner on the road)
//   2 "PowerUpPlace" the anchor a power-up may be put under (between the first two hazard rows)
//   3 "Road"         the floor: box colliders tagged "Ground" on the ground layer, open where a
//                    pit or deep water lies, with verges, edges and lane markings around it
//   4 "Hazards"      jump obstacles (tag "Obstacle"), roll-under bars (tag "SlideObstacle") and the
//                    theme's track furniture (see SegmentContent and TrackFeatures), the roaming
//                    obstacle's "Wood" zone
//   5 "Pickups"      coins, the mission item, keys
//   6 "Props"        the theme's scenery beside the road
// Segment 15 (the second piece of the water park) is the water slide: a blue channel with the
// triggers "SlidingPath", "SlidingPathNew", "SlidingPathNewRecheck" and "SlidingPathEnd", then a
// pool ("Swim", deep side water "Fluid", "SwimTrigger"). Segment 18 is the flight segment: a road
// in the clouds without hazards, whose road renderers and coin-row holders are handed to the track
// builder.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/render/StaticBatch.h"
#include "scenes/run/Pickups.h"
#include "scenes/run/SegmentLayout.h"
#include "scenes/run/Themes.h"

namespace engine {
class MeshRenderer;
}

namespace scenes::run {

struct SegmentParts {
    engine::GameObject* root = nullptr;
    engine::GameObject* powerUpPlace = nullptr;
    std::vector<engine::MeshRenderer*> roads;      // the road surface renderers
    std::vector<engine::GameObject*> coinHolders;  // flight segment: holders of its coin rows
};

// Segment `index` (0..18) under `parent`, inactive, at the origin. Segments built with the same
// `merged` share the meshes their still scenery folds into wherever it is the same.
SegmentParts BuildSegment(const ThemeBook& book, const PickupKit& kit, int index,
                          engine::GameObject* parent, engine::MergedMeshes* merged = nullptr);

// The start area: a short road with the first changeover trigger and the first restore point
// ("startPoint"), active. `endAnchor` receives the point where the first segment attaches.
engine::GameObject* BuildStartArea(const ThemeBook& book, engine::GameObject*& endAnchor);

}  // namespace scenes::run
