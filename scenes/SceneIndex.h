// SceneIndex — the game's scenes with their build indices, in one place.
//
// Build index 0 is the first scene the executable opens and 1 is the main menu; the other numbers
// only need to be stable, since pages load scenes by name.
#pragma once

namespace scenes {

inline constexpr int kFirstScene = 0;
inline constexpr int kMenu = 1;
inline constexpr int kCharacterSelection = 2;
inline constexpr int kLoadingScene = 3;
inline constexpr int kGameSingle = 4;
inline constexpr int kGameRace = 5;
inline constexpr int kTryAgain = 6;
inline constexpr int kLevelSelection = 7;
inline constexpr int kSelectGameMode = 8;
inline constexpr int kStorePage = 9;
inline constexpr int kLevelChange = 10;  // the small scene a screen transition fades to
inline constexpr int kLeaderboard = 12;
inline constexpr int kRenderDemo = 20;

}  // namespace scenes
