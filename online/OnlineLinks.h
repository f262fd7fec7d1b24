// OnlineLinks — the calls the online pages make into the session controller and the advert bridge
// (promo/, above online/), reached without including them. The upper side registers them once
// while the program starts (promo/OnlineHooks.cpp); a call nobody registered does nothing, as a
// missing controller does.
//
//   LaunchPopupOpened()          the session controller notes that the launch popup was shown
//   MenuAdvertOpen()             whether the menu's advert page covers the screen (false if
//   unknown) ShowRewardedVideo(done)      plays a rewarded video; `done` runs only when it was
//   watched
#pragma once

namespace online {

using OnlineCall = void (*)();
using OnlineQuery = bool (*)();
using RewardedVideoCall = void (*)(OnlineCall done);

void LaunchPopupOpened();
bool MenuAdvertOpen();
void ShowRewardedVideo(OnlineCall done);

// Registration by the upper side. Each returns true, so a registration can initialise a constant.
bool ProvideSessionCalls(OnlineCall launchPopupOpened, OnlineQuery menuAdvertOpen);
bool ProvideRewardedVideo(RewardedVideoCall call);

}  // namespace online
