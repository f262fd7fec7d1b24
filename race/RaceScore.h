// RaceScore — how far a racer has run, and the score text of its finish.
//
//   RacerDistance(racer)         the race distance: the root's z over 10 (never below 0), the
//                                scale of the race's distance read-out
//   ScoreText(seconds, distance) "(t, 0, d)", the text form of the finish score vector that
//                                PelkMultiManager::checkIsGameEnd reads
#pragma once

#include <string>

class BasePlayerForMulti;

namespace race {

inline constexpr float kRaceDistanceScale = 0.1f;  // race distance per unit of z

float RacerDistance(const BasePlayerForMulti& racer);
std::string ScoreText(float seconds, float distance);

}  // namespace race
