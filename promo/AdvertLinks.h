// AdvertLinks — where the controller's paced interstitial turn goes on screen.
//
// ShowAd decides that a turn is due and which network code the rotation's slot names; the advert
// bridge shows the advert. The bridge registers itself here when it is created, so the pacing
// code needs no bridge to run (and tests can watch the turns).
//
//   promo::ShowInterstitialTurn(2);   // the bridge's interstitial for network code 2, if any
//   promo::ShowRewardedTurn([](bool earned) { if (earned) pay(); });
//   promo::ConsentKnown();     // the advert consent is answered (true when no consent step exists)
#pragma once

#include <functional>

namespace promo {

using InterstitialShower = bool (*)(int network);
// Shows a rewarded video; `finished` hears once whether the viewer earned the reward (true: the
// video played to its end, false: closed early). False when no video could be shown (then
// `finished` is never called).
using RewardedShower = bool (*)(std::function<void(bool earned)> finished);

// True when a registered bridge was asked to show the turn's interstitial.
bool ShowInterstitialTurn(int network);
bool ProvideInterstitialShower(InterstitialShower show);
bool ShowRewardedTurn(std::function<void(bool earned)> finished);
bool ProvideRewardedShower(RewardedShower show);

// The consent step registers whether its answer is known; the bridge shows nothing before it.
using ConsentQuery = bool (*)();
bool ConsentKnown();
bool ProvideConsentQuery(ConsentQuery query);

}  // namespace promo
