// LevelScript — one level tile of the level selection page.
//
// Shows its number, its best stars (0-3; other values leave the stars as they are) and its lock
// (`states`: entry 0 the open look, 1 and 2 the locked look). A press on the tile while the popup
// is closed arms it; the release of that press, when the map camera did not drag and the tile is
// open, opens the mission popup for this level (its stars, `missionNumber`, the controller's
// count). A locked tile answers with the debug line "is locked" only.
#pragma once

#include <array>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class TextMesh;
}

class LevelScript : public engine::Behaviour {
  public:
    engine::Ref<engine::TextMesh> _Text;
    bool isDowned = false;
    int isLocked = 1;
    std::array<engine::Ref<engine::GameObject>, 3> starObjs;
    int starsToShow = 1;
    std::array<engine::Ref<engine::GameObject>, 3> states;
    // The popup's stars, handed over by the level manager that made the tile.
    std::array<engine::Ref<engine::GameObject>, 3> popupStars;

    // Shows `stars` of three objects as the tile display table says.
    static void ShowStars(const std::array<engine::Ref<engine::GameObject>, 3>& objs, int stars);
    // Stars and lock as the fields say.
    void Refresh();
    void Release();

    void Start() override { Refresh(); }
    void OnMouseDown() override;
    void Update() override;
};
