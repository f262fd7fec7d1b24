// HudContent — the run's screen furniture: the HUD read-outs and power-up icons, the pause screen,
// the revive offer, the tutorial's hint images and the opening cover (the run's `loadImage`).
//
// One canvas "HUD" carries the HUD controller (Gui_PlayArea); the pause screen, the revive offer
// and the hint images are its children, in one style with the result page: deep blue panels, gold
// titles, the game's painted pictures on the buttons. Canvas buttons hand their names to the HUD
// and the pause screen, which act on the names the run knows ("savemeFunBtn", "wachVideoKeys",
// "reset", "home", "closebutton").
#pragma once

#include "engine/core/GameObject.h"

namespace engine {
class Image;
}

class Gui_PlayArea;

namespace scenes::run {

// Builds the HUD; `loadImage` receives the opening cover. `tutorial`: a HelpController with its
// hint images joins (the single-player run; the race has no tutorial).
Gui_PlayArea* BuildHud(engine::Ref<engine::Image>& loadImage, bool tutorial);

}  // namespace scenes::run
