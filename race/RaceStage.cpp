#include "race/RaceStage.h"

namespace race {

namespace {

// Constant-initialised, so a registration made during any file's static initialisation finds them
// ready. Written once at start, read afterwards: wiring, not game state.
constinit FinishLightLookup finishLightLookup = nullptr;
constinit PodiumPlaceLookup podiumPlaceLookup = nullptr;

}  // namespace

engine::Light* FinishLight() {
    return finishLightLookup ? finishLightLookup() : nullptr;
}

engine::GameObject* PodiumPlace(int rank) {
    return podiumPlaceLookup ? podiumPlaceLookup(rank) : nullptr;
}

bool ProvideFinishLight(FinishLightLookup lookup) {
    finishLightLookup = lookup;
    return true;
}

bool ProvidePodiumPlaces(PodiumPlaceLookup lookup) {
    podiumPlaceLookup = lookup;
    return true;
}

}  // namespace race
