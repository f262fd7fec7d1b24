// OnlineHooks — joins the online pages and the session controller both ways.
//
// Registers what the online pages ask of the controller (online/OnlineLinks.h): the launch
// popup's "shown" mark, whether the menu advert covers the screen, and the rewarded video of the
// daily reward (played on the controller's rewarded path, so it is reported once and its
// completion runs only when the video was watched). And it registers for the controller how to
// open the daily reward popup as the launch popup (promo/PopupLinks.h). Called once while the
// game's scenes are registered.
#pragma once

namespace promo {

void ProvideOnlineHooks();

}  // namespace promo
