// LeaderboardScene — the scene "Leaderboard": the board's rows (rank, name, score, picture), the
// signed-in player's own rank and data, the weekly winners with their prizes, refresh and back.
#pragma once

namespace engine {
class SceneManager;
}

namespace scenes::online {

inline constexpr const char* kLeaderboardSceneName = "Leaderboard";
inline constexpr int kBoardRows = 8;

void RegisterLeaderboardScene(engine::SceneManager& scenes);

}  // namespace scenes::online
