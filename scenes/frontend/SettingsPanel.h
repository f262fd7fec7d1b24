// SettingsPanel — the menu's settings panel: a board that the menu page brings in over the page,
// dimmed behind, with the sound toggle and the more-games link, the advert consent and the follow
// strip, the music, effects and fullscreen settings, the accessibility choices (motion, colours,
// text size), the keys of the four swipes, and the close button.
//
//     scenes::frontend::SettingsPanel(page, buttonPlane);            // sets the page's fields
//     scenes::frontend::HideOverSettings(page, {profile, timer});    // canvas widgets it covers
//
// The page shows the sound and more-games buttons at half their built size, so they are built at
// twice the size they show at. Rows stand apart by more than the buttons' rims, and every caption
// fits inside its button at the largest text size.
#pragma once

#include <vector>

#include "engine/core/GameObject.h"

class MenuPage;

namespace scenes::frontend {

void SettingsPanel(MenuPage& page, float buttonPlane);
// The page's canvas widgets that would lie across the open panel: hidden while it is open.
void HideOverSettings(MenuPage& page, const std::vector<engine::GameObject*>& widgets);

}  // namespace scenes::frontend
