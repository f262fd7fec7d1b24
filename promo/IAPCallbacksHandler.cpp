/*
 * Credits promotion coins and routes a rewarded video's outcome by kind. The callback reads kind
 * and amount from the ad controller when the video answers, so both must still be those of the
 * video shown. Coin rewards go through AddCoins, the other handled kinds to the HUD.
 */
#include "promo/IAPCallbacksHandler.h"

#include "progress/Counters.h"
#include "progress/GameEnums.h"
#include "promo/CoinsClaimPopHandler.h"
#include "promo/PopupLinks.h"

void IAPCallbacksHandler::AddCoins(int coins, AdManager::RewardDescType rewardDescType,
                                   AdManager::RewardType rewardType) {
    using RT = AdManager::RewardType;
    if (rewardType != RT::WelcomeGift && rewardType != RT::WatchVideoAgain &&
        CoinsClaimPopHandler::instance)
        CoinsClaimPopHandler::instance->Open(coins, rewardDescType);
    // The popup only announces the amount; the credit happens here, even when no popup exists.
    progress::AddToStoredCount(GameEnums::Coins, coins);
}

void IAPCallbacksHandler::VideoRewardCallback(bool isRewarded) {
    using RT = AdManager::RewardType;
    AdManager* ads = AdManager::instance.get();
    if (!ads) return;
    const RT type = ads->VideoRewardType;
    if (isRewarded && type == RT::Coins)
        AddCoins(ads->VideoRewardCoins, AdManager::RewardDescType::WatchVideo, RT::Coins);
    else if (type == RT::DoubleCoins)
        promo::HudReward(promo::HudAction::CloseKeyPop);
    else if (isRewarded && type == RT::Resume)
        promo::HudReward(promo::HudAction::ResumeWithFullHealth);
    else if (!isRewarded && type == RT::Resume)
        promo::HudReward(promo::HudAction::MakeFail);
}
