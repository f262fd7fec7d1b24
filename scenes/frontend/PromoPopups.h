// PromoPopups — the promotion popups on the first scene's kept canvas, so they survive every
// scene load: welcome, rating, share, coins claim, watch-video unlock, exit, double coins,
// feedback, the menu advert page, then the last three children the controller's registry skips
// (toast, advert overlay, consent).
#pragma once

namespace engine {
class GameObject;
}

namespace scenes {

// Fills `canvas` (the controller's Canvasobj) with the popups, in registry order.
void BuildPromoPopups(engine::GameObject* canvas);

// The follow strip (SocialBtnsController) on a kept canvas of its own: it is no popup of the
// registry. A small card over the menu's settings panel, hidden until the panel opens it.
engine::GameObject* BuildFollowStrip();

}  // namespace scenes
