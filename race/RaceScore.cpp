/*
 * Converts a racer's z into race distance and formats the finish score.
 */
#include "race/RaceScore.h"

#include <algorithm>
#include <cstdio>

#include "race/BasePlayerForMulti.h"

namespace race {

float RacerDistance(const BasePlayerForMulti& racer) {
    // z = 3120 gives 312; z = -50 gives 0.
    return std::max(0.f, racer.transform().position().z * kRaceDistanceScale);
}

std::string ScoreText(float seconds, float distance) {
    char text[64];
    std::snprintf(text, sizeof text, "(%.3f, 0, %.3f)", seconds, distance);
    return text;
}

}  // namespace race
