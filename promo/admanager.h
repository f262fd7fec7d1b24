// admanager — the advert bridge: the two advert calls that pages make.
//
//     if (admanager::instance) admanager::instance->ShowGenericVideoAd();
//     admanager::instance->ShowRewardedVideAdGeneric([this] { CompleteMethod(); });
//
// ShowGenericVideoAd() shows an interstitial if one may show now; callers rely on nothing. It keeps
// at least `AdDelay` seconds (90, unscaled) between two interstitials. ShowRewardedVideAdGeneric()
// shows a rewarded video; its action runs only after the viewer has earned the reward, never when
// no video was ready or the video was not completed.
//
// On a desktop the adverts are the game's own (HouseAdvertPlayer). The setting "adverts.enabled"
// (default true) switches them off: then no interstitial shows, RewardedAvailable() is false (pages
// hide their video options) and a rewarded request does nothing.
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

    void ShowGenericVideoAd();
    void ShowRewardedVideAdGeneric(std::function<void()> action);
    bool RewardedAvailable() const;

    promo::HouseAdvertPlayer* player() const { return player_.get(); }
    bool advertShowing() const;

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Ref<promo::HouseAdvertPlayer> player_;
    double lastInterstitial_ = -1e9;
};
