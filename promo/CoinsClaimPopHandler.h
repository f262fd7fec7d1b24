// CoinsClaimPopHandler — the popup that confirms promotion coins: "Your reward N Coins".
//
// Open(coins, kind) shows it with a thank-you line for the kind (watching, sharing, rating) and
// slides the panel in; its close button appears only after 2.5 s. WatchVideoClick() offers a
// rewarded video for `AdManager::RewardToWatchAnotherVideo` more coins: a finished video pays
// once, toasts and closes the popup; an unfinished one changes nothing.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "promo/AdManager.h"

class CoinsClaimPopHandler : public engine::Behaviour {
  public:
    static inline engine::Ref<CoinsClaimPopHandler> instance;
    static void ResetClassState() { instance.reset(); }
    LR_CLASS_STATE(CoinsClaimPopHandler);

    engine::Ref<engine::GameObject> PopUp;
    engine::Ref<engine::GameObject> CloseBtn;
    engine::Ref<engine::GameObject> Desc;
    engine::Ref<engine::GameObject> RewardDesc;

    void Open(int Coins, AdManager::RewardDescType rewardType);
    void Close();
    void WatchVideoClick();
    // The rewarded video's answer (the callback WatchVideoClick hands the controller).
    void OnWatchAgainVideo(bool rewarded);

    void Awake() override;
    void OnDestroy() override;

    LR_METHODS(CoinsClaimPopHandler, {"Close", &CoinsClaimPopHandler::Close},
               {"WatchVideoClick", &CoinsClaimPopHandler::WatchVideoClick})
};
