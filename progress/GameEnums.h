// GameEnums — the preference-store key names that several classes share.
//
// Each constant's value is the key as stored; the spellings are part of the stored format and must
// not be "corrected" ("Distanceata", "umbrellas" under Umbrells): changing one would orphan every
// player's saved value. Keys used in a single place are written as literals there instead.
//
//   platform::PlayerPrefs::GetInt(GameEnums::Coins);          // coins owned
//   PrefsX::GetIntArray(GameEnums::charsLockStatus, 0, 11);    // unlock flags per character
#pragma once

#include <string_view>

struct GameEnums {
    static constexpr std::string_view Distance = "Distanceata";  // best run distance
    static constexpr std::string_view Coins = "CoinsEarned";     // coins owned
    static constexpr std::string_view Hats = "hats";             // lifetime pickup counts ...
    static constexpr std::string_view Fruits = "fruits";
    static constexpr std::string_view Balls = "balls";
    static constexpr std::string_view Umbrells = "umbrellas";
    static constexpr std::string_view Trophies = "Trophies";
    static constexpr std::string_view Dice = "Dice";
    static constexpr std::string_view collectableStars = "Stars";
    static constexpr std::string_view MysteryBoxes = "MysteryBoxes";  // ... up to here
    static constexpr std::string_view Char2Unlocked = "char2data";    // nothing is stored here
    static constexpr std::string_view Char3Unlocked = "char3data";    // nothing is stored here
    static constexpr std::string_view canShowHelp = "canShowHelp";    // PrefsX boolean
    static constexpr std::string_view IsAppStart = "something";       // first-run marker (string)
    static constexpr std::string_view Keys = "Keys";                  // revive currency
    static constexpr std::string_view TotalUnlockedChars = "totalCharsUnlocked";
    static constexpr std::string_view charsLockStatus = "locksStatus";  // PrefsX integer array
    static constexpr std::string_view missionsUnlocked = "missionsUnlocked";
    static constexpr std::string_view missionStars = "ratings";  // PrefsX integer array
    static constexpr std::string_view isMuted = "isMuted";       // text "True" / "False"
    // A compile-time name only; no feature stores under it.
    static constexpr std::string_view UNLOCKED_LEVELS = "unLockedLevelsCount";
};
