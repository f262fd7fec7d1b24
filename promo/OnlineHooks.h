// OnlineHooks — registers what the online pages ask of the session controller
// (online/OnlineLinks.h): the launch popup's "shown" mark and whether the menu advert covers the
// screen. Called once while the game's scenes are registered.
#pragma once

namespace promo {

void ProvideOnlineHooks();

}  // namespace promo
