// IAPCallbacksHandler — pays promotion coins, and pays out a rewarded video by its pending kind.
//
// AddCoins credits "CoinsEarned" (never wrapping past the largest count) and, except for the
// welcome gift and the watch-again offer, opens the coins-claim popup that thanks the player.
// VideoRewardCallback pays a rewarded video the controller noted with ShowRewardVideo(coins,
// type): coins for `Coins`, the HUD's close / resume / fail for `DoubleCoins` and `Resume`.
#pragma once

#include "promo/AdManager.h"

class IAPCallbacksHandler {
  public:
    static void AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                         AdManager::RewardType rewardType);
    static void VideoRewardCallback(bool isRewarded);
};
