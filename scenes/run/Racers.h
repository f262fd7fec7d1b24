// Racers — the computer runners a run scene places beside the player's runner.
//
//     GameObject* ai = BuildAiRacer(4, {kLaneX[0], kStandHeight, 0}, 46.f);
//     GameObject* ghost = BuildOpponentRacer(3, {0, kStandHeight, 0}, /*ghostly=*/true);
//
// Both are made from the character templates ("PlayerN"): the player runner behaviour stays
// disabled, the body is retagged "Racer" (magnetised coins go home to the player's "Player"
// only), the solid feet move to the computer runners' layer and the kill probe is switched off
// (the AI runner dies by its own contacts). The AI racer gains AIPlayerController and its three
// sensors under "Sensors" (front 14 ahead of the body, left and right one lane aside, each a
// small trigger with a kinematic body of its own on the sensor layer), kept in the body's lane by
// the template's LaneFollower. The opponent racer enables the template's Opponent; a ghostly one
// is drawn half-transparent.
//
// BuildRaceField places the race's racers and registers them: the player as "You", three AI
// runners "AI 1" .. "AI 3" on other characters at speeds near the race speed, and the ghost
// "Ghost" when a ghost is kept (race/GhostReplay.h), replaying it.
#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"

namespace scenes::run {

inline constexpr int kRaceAiRunners = 3;
inline constexpr float kGhostAlpha = 0.45f;
inline constexpr float kSensorAhead = 14.f;  // the front sensor's lead on the body

engine::GameObject* BuildAiRacer(int character, engine::Vector3 start, float speed);
engine::GameObject* BuildOpponentRacer(int character, engine::Vector3 start, bool ghostly);

// The race's field, around the player's runner `player` running as `character` at `raceSpeed`.
void BuildRaceField(engine::GameObject& player, int character, float raceSpeed);

// Single-player: `count` AI runners that run at once beside the player (setting
// "race.singlePlayerAiRunners"); no catch-up.
void BuildSinglePlayerAiRunners(int count, float speed);

}  // namespace scenes::run
