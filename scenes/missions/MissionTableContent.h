// MissionTableContent — the game's mission table, as the scenes set it on every mission controller.
//
// 31 missions over the item kinds the run places (balls 1, fruits 2, umbrellas 3, dice 4, words 5,
// trophies 6, caps 7, stars 8, coins 9, gift boxes 10, keys 11), their counts growing; the last is
// a long coin mission that repeats once finished. A word mission's count is its word's length.
#pragma once

#include "missions/missionsScript.h"

namespace scenes::missions {

inline constexpr const char* kPowerList =
    "9,1,7,2,5,3,4,6,8,10,9,5,1,7,2,3,5,4,6,8,10,11,1,7,5,2,3,4,6,8,9";
inline constexpr const char* kPowersCount =
    "20,3,3,4,0,4,5,5,5,3,60,0,8,8,9,9,0,10,10,10,6,2,14,14,0,15,16,16,18,18,500";
inline constexpr const char* kCollectWords = ",,,,RUN,,,,,,,JUMP,,,,,LANES,,,,,,,,DASHER,,,,,,";

inline void SetMissionTable(missionsScript& controller) {
    controller.powerList = kPowerList;
    controller.powersCount = kPowersCount;
    controller.collectWords = kCollectWords;
}

}  // namespace scenes::missions
