// The controller and the advert bridge together: a paced turn shows a house interstitial, the
// pages' direct interstitials take the controller's pacing, and each rewarded video on the
// controller's path pays exactly once.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "promo/AdManager.h"
#include "promo/HouseAdvertPlayer.h"
#include "promo/admanager.h"
#include "tests/frontend/ServiceTestSupport.h"

namespace {

using Kind = promo::HouseAdvertPlayer::Kind;
using platform::PlayerPrefs;

class AdvertTurns : public servicetest::ServiceFixture {
  protected:
    AdvertTurns() {
        bridge_ = admanager::Instance();
        auto* obj = engine::GameObject::Create("AdManager");
        ads_ = obj->AddComponent<AdManager>();
        ads_->IsMenuLoaded = true;  // no scenes here: no hand-over to the menu
        PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        Frames(1);
    }
    int interstitials() const { return bridge_->player()->shownCount(Kind::Interstitial); }
    // Game time forward to `t` (adverts hold game time, so a showing one is closed first).
    void GameTimeTo(float t) {
        while (engine::Time::time() < t) {
            bridge_->player()->Close();
            Frames(1);
        }
    }
    void CloseAdvert() {
        Seconds(2.2f);  // headless: an interstitial closes itself once its button shows
        ASSERT_FALSE(bridge_->advertShowing());
    }
    admanager* bridge_ = nullptr;
    AdManager* ads_ = nullptr;
};

TEST_F(AdvertTurns, AShowAdTurnShowsAHouseInterstitialOnlyForAnActivatedNetwork) {
    struct Case {
        int network;
        bool admobFirst, secondFirst;
        bool shown;
    };
    const std::vector<Case> cases = {
        {2, true, false, true},  {3, true, false, true},   {4, true, false, true},
        {4, false, true, true},  {2, false, true, true},   {1, true, false, false},
        {5, true, false, false}, {2, false, false, false}, {3, false, false, false},
    };
    GameTimeTo(60.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "network " << c.network << " flags " << c.admobFirst << c.secondFirst);
        bridge_->AdmobPriorityInter = c.admobFirst;
        bridge_->SecondPriorityInter = c.secondFirst;
        ads_->RotationAdsList = {c.network};
        ads_->SetInitialAdIndex(true);
        ads_->LastAdShownTime = -1000.f;
        const int before = interstitials();
        const int turnsBefore = ads_->interstitialTurns();
        ads_->ShowAd();
        EXPECT_EQ(ads_->interstitialTurns(), turnsBefore + 1) << "the turn is taken either way";
        EXPECT_EQ(interstitials(), before + (c.shown ? 1 : 0));
        EXPECT_EQ(bridge_->advertShowing(), c.shown);
        CloseAdvert();
    }
}

TEST_F(AdvertTurns, ThePagesDirectInterstitialsKeepTheControllersPacing) {
    ads_->RotationAdsList = {2, 0, 3};
    ads_->SetInitialAdIndex(true);
    GameTimeTo(30.f);
    bridge_->ShowGenericVideoAd();  // before the start delay
    EXPECT_EQ(interstitials(), 0);
    EXPECT_EQ(ads_->interstitialTurns(), 0);
    GameTimeTo(60.f);
    bridge_->ShowGenericVideoAd();
    EXPECT_EQ(interstitials(), 1);
    EXPECT_EQ(ads_->lastTurnNetwork(), 2);
    CloseAdvert();
    const float shownAt = ads_->LastAdShownTime;
    GameTimeTo(shownAt + 30.f);
    bridge_->ShowGenericVideoAd();  // back key 30 s later: within the gap
    ads_->ShowAd();                 // nor does the controller's own turn come
    EXPECT_EQ(interstitials(), 1);
    GameTimeTo(shownAt + 90.f);
    bridge_->ShowGenericVideoAd();
    EXPECT_EQ(interstitials(), 2);
    EXPECT_EQ(ads_->lastTurnNetwork(), 3) << "the rotation skipped its empty slot";
    EXPECT_EQ(ads_->interstitialTurns(), 2);
}

TEST_F(AdvertTurns, EachRewardedVideoOnTheControllersPathPaysExactlyOnce) {
    struct Case {
        const char* name;
        bool withCallback;
        float closeAt;  // < 0: played to its end
        int coins;
        std::vector<bool> heard;
    };
    const std::vector<Case> cases = {
        {"coins, played out", false, -1.f, 40, {}},
        {"coins, closed early", false, 2.f, 0, {}},
        {"callback, played out", true, -1.f, 0, {true}},
        {"callback, closed early", true, 1.f, 0, {false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlayerPrefs::SetInt(GameEnums::Coins, 0);
        std::vector<bool> heard;
        ads_->ShowRewardVideo(40, AdManager::RewardType::Coins);
        if (c.withCallback) ads_->ShowRewardVideoWithCallback([&](bool r) { heard.push_back(r); });
        ads_->PlayRewardedVideo();
        ASSERT_EQ(bridge_->player()->showing(), Kind::Rewarded);
        if (c.closeAt >= 0.f) {
            Seconds(c.closeAt);
            ASSERT_TRUE(bridge_->player()->Close());
        }
        Seconds(6.f);
        ASSERT_FALSE(bridge_->advertShowing());
        Seconds(3.f);  // nothing pays later, twice or late
        EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), c.coins);
        EXPECT_EQ(heard, c.heard);
        EXPECT_FALSE(ads_->RewardSuccessEvent);
        // A video of the bridge's own path (the HUD's revive) runs its action and leaves the
        // controller's noted kind alone.
        int actions = 0;
        bridge_->ShowRewardedVideAdGeneric([&] { ++actions; });
        Seconds(6.f);
        EXPECT_EQ(actions, 1);
        EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), c.coins);
    }
}

TEST_F(AdvertTurns, WithNoRewardedNetworkTheWaitingSideHearsNotRewardedAtOnce) {
    bridge_->AdmobPriorityRewarded = false;
    EXPECT_FALSE(bridge_->RewardedAvailable());
    std::vector<bool> heard;
    ads_->ShowRewardVideoWithCallback([&](bool r) { heard.push_back(r); });
    ads_->PlayRewardedVideo();
    EXPECT_EQ(heard, std::vector<bool>{false});
    EXPECT_FALSE(bridge_->advertShowing());
    bridge_->SecondPriorityRewarded = true;
    EXPECT_TRUE(bridge_->RewardedAvailable());
}

}  // namespace
