// CharacterSelectionScene — the scene "characterSelection": the eleven characters on pedestals in
// a row away from the camera, the page's camera rig (characterSelTween moves it from one to the
// next), and the canvas with the name, price, coins and keys, the buy / play button, next and
// previous, the store, home and game-mode buttons, the info box and the leaving spinner.
//
// Prices rise with the browsing order from a free first character; names are the characters' own.
#pragma once

#include <array>

namespace engine {
class SceneManager;
}

namespace scenes {

// Coins per character, in browsing order.
inline constexpr std::array<int, 11> kCharacterPrices{0,    500,  1000, 1500,  2500, 3500,
                                                      5000, 6500, 8000, 10000, 12500};

void RegisterCharacterSelectionScene(engine::SceneManager& scenes);
void BuildCharacterSelectionScene();

}  // namespace scenes
