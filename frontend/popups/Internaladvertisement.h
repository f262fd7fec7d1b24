// Internaladvertisement — a more-games tile: one of the maker's other games, picture and link.
//
// Whenever the tile is shown it reads the controller's more-games lists: off (IsMoreGamesOn 0) or
// empty lists hide it; otherwise the links are copied over `Gamenavigationlinks` (at most five:
// a sixth is an error, logged, and the tile stays as it was), the picture of the tile's slot is
// shown ("------ MoreGame Image not loaded yet" and hidden while it has not arrived), and a click
// opens the slot's link. The click action is attached once, however often the tile is shown.
#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

class Internaladvertisement : public engine::Behaviour {
  public:
    enum class Games { Game1, Game2, Game3, Game4, Game5 };

    engine::Ref<engine::GameObject> Gameimage;  // carries a RawImage
    Games Advertisementgames = Games::Game1;
    std::array<std::string, 5> Gamenavigationlinks;
    int Gameindexvalue = 0;

    // The tile's click: opens the link of the slot in use.
    void Click();
    int clickActions() const { return clickActions_; }

    void OnEnable() override;

  private:
    void refresh();
    int clickActions_ = 0;
};
