// TryAgainScene — the result page "TryAgain": a card with the best distance, the run's distance
// and the coin total, two action buttons chosen by mode (Characters / Play Again / Missions), a
// row of round buttons (menu, game mode, more games, share, save replay) and the fill ring shown
// while the next scene loads.
#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

void BuildTryAgainScene();
void RegisterTryAgainScene(engine::SceneManager& scenes);

}  // namespace scenes
