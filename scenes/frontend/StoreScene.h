// StoreScene — the coin store "StorePage": a scrolling board (StoreDrag) of free coin offers
// ("Recommend", "Share", "invite", each a 3D button storeTween's ray picks), the coins owned, and
// the back button "StoreBack" (HomeOnDown) to character selection, which the back key presses too.
#pragma once

namespace engine {
class SceneManager;
}

namespace scenes {

void RegisterStoreScene(engine::SceneManager& scenes);
void BuildStoreScene();

}  // namespace scenes
