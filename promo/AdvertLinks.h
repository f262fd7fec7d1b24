// AdvertLinks — where the controller's paced interstitial turn goes on screen.
//
// ShowAd decides that a turn is due and which network code the rotation's slot names; the advert
// bridge shows the advert. The bridge registers itself here when it is created, so the pacing
// code needs no bridge to run (and tests can watch the turns).
//
//   promo::ShowInterstitialTurn(2);   // the bridge's interstitial for network code 2, if any
//   promo::ShowRewardedTurn([] { pay(); });
#pragma once

#include <functional>

namespace promo {

using InterstitialShower = bool (*)(int network);
// Shows a rewarded video; `onRewarded` runs only once the viewer earned the reward. False when
// no video could be shown (then `onRewarded` is never called).
using RewardedShower = bool (*)(std::function<void()> onRewarded);

// True when a registered bridge was asked to show the turn's interstitial.
bool ShowInterstitialTurn(int network);
bool ProvideInterstitialShower(InterstitialShower show);
bool ShowRewardedTurn(std::function<void()> onRewarded);
bool ProvideRewardedShower(RewardedShower show);

}  // namespace promo
