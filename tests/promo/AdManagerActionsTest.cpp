// The controller's page actions: one-time usage pings against a loopback server, the rate,
// upgrade and launch-popup checks with their callbacks, and the rewarded-video bookkeeping.
#include <string>
#include <vector>

#include "progress/GameEnums.h"
#include "promo/UsagePing.h"
#include "tests/promo/PromoTestSupport.h"

namespace {

using platform::PlayerPrefs;
using promotest::LoopbackServer;
using promotest::PromoFixture;
using Page = AdManager::PageType;

// Adds a loopback server that records each ping it receives, so tests can compare what was sent
// with the keys kept in PlayerPrefs.
class Actions : public PromoFixture {
  protected:
    Actions() {
        server.server.Get("/ping", [this](const httplib::Request& req, httplib::Response& res) {
            server.record(req);
            res.set_content("ok", "text/plain");
        });
    }
    AdManager& controller() {
        AdManager& ads = makeController();
        // The address ends in '?' because the query is appended to it directly, with no separator
        // added.
        ads.PhpEventUrl = server.url("/ping?");
        ads.GameName = "Lane Rush";
        return ads;
    }
    // Collects the passedValue of the recorded requests and skips any request without one.
    std::vector<std::string> pinged() {
        std::vector<std::string> values;
        for (const auto& p : server.params())
            if (auto it = p.find("passedValue"); it != p.end()) values.push_back(it->second);
        return values;
    }
    LoopbackServer server;
};

// Eight actions give five pings, because a key already stored blocks a repeat. Levels 12 and 15
// share "CompleteEvent", while level 3 has a key of its own, "3_Complete".
TEST_F(Actions, LevelPingsGoOutOnceEverUnderTheirKeys) {
    AdManager& ads = controller();
    ads.RunActions(Page::InGame, 1, 0);
    ads.RunActions(Page::InGame, 1, 0);
    ads.RunActions(Page::InGame, 2, 0);  // same key "StartEvent": no second start ping
    ads.RunActions(Page::LCPage, 12, 300);
    ads.RunActions(Page::LCPage, 15, 400);  // "Complete" once for every level from 10
    ads.RunActions(Page::LCPage, 3, 50);
    ads.RunActions(Page::LFPage, 4, 10);
    ads.RunActions(Page::Menu, 1, 0);
    ASSERT_TRUE(pumpUntil([&] { return pinged().size() >= 5; }));
    // The wait above stops at five pings; ten more frames give a surplus one time to arrive and
    // fail the comparison.
    frames(10);
    std::vector<std::string> got = pinged();
    // Sorted because the requests may arrive in any order.
    std::sort(got.begin(), got.end());
    EXPECT_EQ(got, (std::vector<std::string>{"'1_Start'", "'3_Complete'", "'4_Fail'", "'Complete'",
                                             "'Menu'"}));
    EXPECT_EQ(PlayerPrefs::GetInt("StartEvent"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CompleteEvent"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("3_Complete"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("4_Fail"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("MenuEvent"), 1);
    for (const auto& p : server.params()) EXPECT_EQ(p.find("gameName")->second, "'Lane Rush'");
}

TEST_F(Actions, PingValuesAreEncodedInsideTheirQuotes) {
    AdManager& ads = controller();
    // Unencoded, '&' would start a new parameter and '#' would cut off the rest of the address.
    ads.GameName = "Tom & Jerry's #1 run é";
    ads.RunActions(Page::Upgrade, 1, 0);
    ASSERT_TRUE(pumpUntil([&] { return !server.params().empty(); }));
    const httplib::Params p = server.params().front();
    EXPECT_EQ(p.size(), 2u) << "no value added or cut off a query key";
    EXPECT_EQ(p.find("passedValue")->second, "'Upgrade'");
    // The server has already decoded the query, so the name is compared in its plain form, inside
    // the quotes added by the ping.
    EXPECT_EQ(p.find("gameName")->second, "'Tom & Jerry's #1 run é'");
}

TEST(UsagePingAddress, EncodesValuesAndRefusesNonWebEndpoints) {
    struct Case {
        std::string endpoint, value, game, expected;
    };
    // The quotes around a value stay literal while an apostrophe inside it becomes %27, so the two
    // cannot be confused. An empty game name still gets its quotes. An endpoint that is empty or
    // not http or https gives an empty address.
    const std::vector<Case> cases = {
        {"http://h/p?", "1_Start", "Lane", "http://h/p?passedValue='1_Start'&gameName='Lane'"},
        {"http://h/p?", "a&b=c#d", "x y'z",
         "http://h/p?passedValue='a%26b%3Dc%23d'&gameName='x%20y%27z'"},
        {"https://h/p?", "\xC3\xA9", "", "https://h/p?passedValue='%C3%A9'&gameName=''"},
        {"", "Menu", "Lane", ""},
        {"file:///etc/passwd?", "Menu", "Lane", ""},
        {"ftp://h/p?", "Menu", "Lane", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(promo::UsagePingAddress(c.endpoint, c.value, c.game), c.expected) << c.value;
}

TEST_F(Actions, NoEndpointNoRequestButTheKeyIsStillStored) {
    // makeController() is used directly, so PhpEventUrl is not pointed at the loopback server.
    AdManager& ads = makeController();
    ads.RunActions(Page::LvlSelection, 1, 0);
    frames(5);
    EXPECT_EQ(http->InFlight(), 0u);
    EXPECT_EQ(PlayerPrefs::GetInt("LevelSelectionEvent"), 1);
}

TEST_F(Actions, RateCallbackAtOnceForUnlistedLevelsAfterThePopupForListedOnes) {
    AdManager& ads = makeController();
    ads.RatingPopInLevels = {3};
    int calls = 0;
    ads.ShowRatePopWithCallback(2, [&] { ++calls; });
    EXPECT_EQ(calls, 1) << "level 2 is not listed";
    ads.ShowRatePopWithCallback(3, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // The popup is scheduled by name rather than shown at once, and the callback is held until
    // RatePopupCheckDone().
    EXPECT_TRUE(ads.IsInvoking("ShowRatePopUp"));
    ads.RatePopupCheckDone();
    // The second call must find no callback left to run.
    ads.RatePopupCheckDone();
    EXPECT_EQ(calls, 2) << "released exactly once";
    // The flag is stored as the text "true", not as an integer.
    PlayerPrefs::SetString("IsRated", "true");
    ads.ShowRatePopWithCallback(3, [&] { ++calls; });
    EXPECT_EQ(calls, 3) << "rated already: released at once";
}

TEST_F(Actions, WithoutItsPopupObjectTheUpgradeCheckReleasesAtOnceAndTheLaunchFlagStaysDown) {
    AdManager& ads = makeController();
    // Level 2 is listed, so the immediate release comes from the missing popup object and not from
    // the level.
    ads.Watchvideoupgradelevelcomplete = {2};
    int calls = 0;
    ads.CheckUpgradeUnlockPopup(2, [&] { ++calls; });
    EXPECT_EQ(calls, 1);
    // The callback was already released, so finishing the check again must not run it twice.
    ads.UpgradeUnlockPopupCheckDone();
    EXPECT_EQ(calls, 1);
    ads.Opensessionbasedpopups();
    EXPECT_FALSE(ads.Sessionpopupopened);
}

TEST_F(Actions, ShareCheckOnlyForListedLevelsWhileNotShared) {
    AdManager& ads = makeController();
    ads.SharingPopInLevels = {4};
    ads.RunActions(Page::LC, 3, 0);
    EXPECT_FALSE(ads.isPopUpOpened);
    ads.RunActions(Page::LC, 4, 0);
    EXPECT_TRUE(ads.isPopUpOpened);
    EXPECT_EQ(ads.CurrentPageName, "Complete");
    PlayerPrefs::SetString("IsFBShared", "true");
    ads.RunActions(Page::LC, 4, 0);
    // The flag was still true from the call before, so this shows that the action clears it and
    // does not merely leave it alone.
    EXPECT_FALSE(ads.isPopUpOpened);
}

TEST_F(Actions, RewardedVideoPaysByItsPendingKindAndACallbackHearsItOnce) {
    AdManager& ads = makeController();
    std::vector<bool> heard;
    ads.ShowRewardVideoWithCallback([&](bool r) { heard.push_back(r); });
    ads.VideoWatchedSuccessfully(true);
    EXPECT_EQ(heard, std::vector<bool>{true});
    // The callback is dropped once it has been called, so the next video cannot reach it.
    EXPECT_FALSE(ads.RewardSuccessEvent);
    // Sets the pending reward to 40 coins; they are paid only when the video is reported as
    // watched.
    ads.ShowRewardVideo(40, AdManager::RewardType::Coins);
    ads.VideoWatchedSuccessfully(true);
    EXPECT_EQ(heard.size(), 1u) << "the cleared callback is not called again";
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), 40);
    ads.VideoWatchedSuccessfully(false);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), 40) << "an unfinished video pays nothing";
    // No advert bridge in this test: a pending callback hears "not rewarded" at once.
    ads.ShowRewardVideoWithCallback([&](bool r) { heard.push_back(r); });
    ads.PlayRewardedVideo();
    // The second entry comes from PlayRewardedVideo() itself, as VideoWatchedSuccessfully() is not
    // called here.
    EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

}  // namespace
