// The controller's interstitial pacing, its rotations and the delayed request.
#include <vector>

#include "engine/core/Time.h"
#include "tests/promo/PromoTestSupport.h"

namespace {

using promotest::PromoFixture;

class Pacing : public PromoFixture {};

TEST_F(Pacing, NoTurnBeforeSixtySecondsOneAtSixtyNoneThirtySecondsLater) {
    AdManager& ads = makeController();
    // Starting at -90 means the 90-second gap is already over at time 0, so what holds back the
    // first turn is the sixty-second start delay.
    EXPECT_EQ(ads.LastAdShownTime, -90.f);
    // The helper rounds to whole quarter-second frames. With the clock at 1/60 s after the
    // controller's first frame, 58.983 / 0.25 + 0.5 cuts to 236 frames, or 59 s, so the clock
    // stays just short of 60.
    seconds(59.f - engine::Time::time());
    ads.ShowAd();
    EXPECT_EQ(ads.interstitialTurns(), 0);
    EXPECT_EQ(ads.AdIndexAtRAdsList, 0);
    seconds(60.f - engine::Time::time());
    ads.ShowAd();
    EXPECT_EQ(ads.interstitialTurns(), 1);
    EXPECT_EQ(ads.lastTurnNetwork(), 1) << "the first slot of {1, 2, 3}";
    EXPECT_EQ(ads.AdIndexAtRAdsList, 1);
    EXPECT_FLOAT_EQ(ads.LastAdShownTime, engine::Time::time());
    const float stamped = ads.LastAdShownTime;
    seconds(30.f);
    ads.ShowAd();
    EXPECT_EQ(ads.interstitialTurns(), 1);
    EXPECT_EQ(ads.LastAdShownTime, stamped) << "a refused turn leaves the pacing state";
    EXPECT_EQ(ads.AdIndexAtRAdsList, 1);
    // 30 s plus 60 s makes the full 90 s since the stamped turn, and the index left at 1 then
    // picks network 2.
    seconds(60.f);
    ads.ShowAd();
    EXPECT_EQ(ads.interstitialTurns(), 2);
    EXPECT_EQ(ads.lastTurnNetwork(), 2);
}

TEST_F(Pacing, RotationsStartOnTheFirstUsedSlotAndSkipEmptyOnes) {
    struct Case {
        std::vector<int> rotation;
        int start;
        std::vector<int> afterTurns;  // index after each of three turns
        std::vector<int> networks;    // network of each turn
    };
    // A 0 marks an empty slot. In {3, 0, 4} the index starts at 0, steps over slot 1 to 2, then
    // wraps to 0, so the networks come as 3, 4, 3. With no used slot, as in {0, 0}, it stays on 1
    // and the turns report network 0.
    const std::vector<Case> cases = {
        {{0, 2, 0}, 1, {1, 1, 1}, {2, 2, 2}},
        {{0, 0}, 1, {1, 1, 1}, {0, 0, 0}},  // not-activated turns still stamp the time
        {{3, 0, 4}, 0, {2, 0, 2}, {3, 4, 3}},
        {{}, 0, {}, {}},
    };
    AdManager& ads = makeController();
    seconds(60.f);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rotation));
        ads.RotationAdsList = c.rotation;
        ads.SetInitialAdIndex(true);
        EXPECT_EQ(ads.AdIndexAtRAdsList, c.start);
        for (std::size_t turn = 0; turn < c.afterTurns.size(); ++turn) {
            // Puts the last turn far enough back to meet the gap without running 90 s of frames;
            // the start delay has passed before the loop.
            ads.LastAdShownTime = -1000.f;
            const int before = ads.interstitialTurns();
            ads.ShowAd();
            ASSERT_EQ(ads.interstitialTurns(), before + 1);
            EXPECT_EQ(ads.lastTurnNetwork(), c.networks[turn]);
            EXPECT_FLOAT_EQ(ads.LastAdShownTime, engine::Time::time());
            EXPECT_EQ(ads.AdIndexAtRAdsList, c.afterTurns[turn]);
        }
        if (c.rotation.empty()) {
            ads.LastAdShownTime = -1000.f;
            ads.ShowAd();
            EXPECT_EQ(ads.LastAdShownTime, -1000.f) << "an empty rotation takes no turn";
        }
    }
}

TEST_F(Pacing, AdvertsWaitForTheirLaunchNumber) {
    AdManager& ads = makeController();  // launch 1
    ads.AdsStartFromSession = 2;
    seconds(60.f);
    ads.ShowAd();
    EXPECT_EQ(ads.interstitialTurns(), 0);
    EXPECT_FALSE(ads.ShowPacedInterstitial());
    // The launch number is looked up at the time of the call: the same controller, refused a
    // moment ago, now gets its turn.
    platform::PlayerPrefs::SetInt("SessionCount", 2);
    EXPECT_TRUE(ads.ShowPacedInterstitial()) << "the pages' direct adverts share the pacing";
    EXPECT_FALSE(ads.ShowPacedInterstitial()) << "and its minimum gap";
}

TEST_F(Pacing, RequestThirtySecondsAfterATurnWaitsHalfTheRemainingSixty) {
    AdManager& ads = makeController();
    seconds(60.f);
    ads.ShowAd();
    ASSERT_EQ(ads.interstitialTurns(), 1);
    seconds(30.f);
    // 30 s of the 90 s gap have passed, so the wait is (90-30)/2 = 30 s and the request is still
    // pending 29 s later.
    ads.RequestAd();
    EXPECT_TRUE(ads.IsInvoking("RequestAdWithDelay"));
    seconds(29.f);
    EXPECT_TRUE(ads.IsInvoking("RequestAdWithDelay"));
    ads.RequestAd();  // cancelled by name and scheduled afresh: still one pending
    // Had the first request survived, it would have fired 1 s after the second call. The new wait
    // is 15.5 s: still pending at 15.25 s, gone at 15.75 s.
    seconds(15.25f);
    EXPECT_TRUE(ads.IsInvoking("RequestAdWithDelay")) << "rescheduled after (90-59)/2 s";
    seconds(0.5f);
    EXPECT_FALSE(ads.IsInvoking("RequestAdWithDelay"));
}

class OfflinePacing : public PromoFixture {
  protected:
    OfflinePacing() : PromoFixture(Offline()) {}
};

TEST_F(OfflinePacing, NoConnectionNoRequest) {
    AdManager& ads = makeController();
    ads.RequestAd();
    EXPECT_FALSE(ads.IsInvoking("RequestAdWithDelay"));
    EXPECT_FALSE(AdManager::isWifi_OR_Data_Availble());
}

TEST_F(Pacing, PagesScheduleTheirTurnOnlyWhereSwitchedOn) {
    struct Case {
        AdManager::PageType page;
        bool scheduled;
    };
    const std::vector<Case> cases = {
        {AdManager::PageType::LC, true},       {AdManager::PageType::LF, true},
        {AdManager::PageType::PreLF, false},   {AdManager::PageType::LvlSelection, false},
        {AdManager::PageType::Upgrade, false}, {AdManager::PageType::PauseReset, false},
    };
    AdManager& ads = makeController();
    ads.LcAdDelay = ads.LfAdDelay = 5.f;
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.page));
        // A turn scheduled for the previous page would still be pending here and make this page
        // look switched on.
        ads.CancelInvoke("ShowAd");
        ads.RunActions(c.page, 3, 0);
        EXPECT_EQ(ads.IsInvoking("ShowAd"), c.scheduled);
    }
    ads.AdInPages = {1, 2, 3, 4, 5, 6};
    ads.CancelInvoke("ShowAd");
    ads.RunActions(AdManager::PageType::PreLF, 3, 0);
    EXPECT_TRUE(ads.IsInvoking("ShowAd"));
    EXPECT_EQ(ads.CurrentPageName, "LevelSelection");
}

}  // namespace
