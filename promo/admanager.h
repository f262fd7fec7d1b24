// admanager — the advert bridge: the two advert calls that pages make.
//
//     if (admanager::instance) admanager::instance->ShowGenericVideoAd();
//     admanager::instance->ShowRewardedVideAdGeneric([this] { CompleteMethod(); });
//
// ShowGenericVideoAd() shows an interstitial if one may show now; callers rely on nothing. With the
// session controller present (AdManager) the call takes a paced turn of the controller, so the
// pages' direct calls obey the same session gate, start delay, gap and rotation as its ShowAd;
// without it the bridge keeps at least `AdDelay` seconds (90, unscaled) between two interstitials.
// ShowRewardedVideAdGeneric() shows a rewarded video; its action runs only after the viewer has
// earned the reward, never when no video was ready or the video was not completed.
//
// The controller reaches the bridge through promo/AdvertLinks.h: its ShowAd turn names a network
// code (2 the first network, 3 or 4 the second) and its rewarded path hears the outcome of the
// video either way. Choice of network by priority flags: `AdmobPriorityInter` /
// `AdmobPriorityRewarded` put the first network first, `SecondPriorityInter` /
// `SecondPriorityRewarded` the second; with neither flag set for a kind nothing of that kind shows.
// On a desktop both networks are the house adverts, so the flags (first network first by default)
// only decide whether a kind shows at all.
//
// On a desktop the adverts are the game's own (HouseAdvertPlayer). The setting "adverts.enabled"
// (default true) switches them off: then no interstitial shows, RewardedAvailable() is false (pages
// hide their video options) and a rewarded request does nothing.
//
// Nothing shows before the advert consent is answered (promo/UmpManagerz.h): the consent step
// starts the bridge with Initialization().
//
// Found or created on first use (Instance()); the bridge keeps itself alive across scenes.
#pragma once

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "promo/HouseAdvertPlayer.h"

class admanager : public engine::Behaviour {
  public:
    static inline engine::Ref<admanager> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(admanager);

    static admanager* Instance();

    float AdDelay = 90.f;                      // seconds between two interstitials
    std::vector<promo::HouseAdvertCard> reel;  // scene content: the house adverts' cards
    bool advertsEnabled = true;
    bool AdmobPriorityInter = true, AdmobPriorityRewarded = true;
    bool SecondPriorityInter = false, SecondPriorityRewarded = false;
    // Set by Initialization, which the consent step calls once it has an answer (or at Awake
    // when the answer is already known); before it the bridge shows no advert of any kind.
    bool initialized = false;
    void Initialization();

    void ShowGenericVideoAd();
    void ShowRewardedVideAdGeneric(std::function<void()> action);
    bool RewardedAvailable() const;
    // The controller's turns (promo/AdvertLinks.h). ShowInterstitialOf(network) is true when an
    // interstitial showed; ShowRewardedOutcome's `finished` hears once whether it was earned.
    bool ShowInterstitialOf(int network);
    bool ShowRewardedOutcome(std::function<void(bool earned)> finished);

    promo::HouseAdvertPlayer* player() const { return player_.get(); }
    bool advertShowing() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    bool showInterstitialNow();
    engine::Ref<promo::HouseAdvertPlayer> player_;
    double lastInterstitial_ = -1e9;
};
