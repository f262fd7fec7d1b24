// The daily reward popup and the weekly countdown read from a local time page's "date" header.
#include "online/dailyreward/DailyReward.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"
#include "online/Countdown.h"
#include "online/DatabaseHandler.h"
#include "online/dailyreward/Dailyrewardscript.h"
#include "online/dailyreward/checkWinner.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "platform/http/HttpDate.h"
#include "platform/http/HttpService.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/http/StandIns.h"

namespace {

using namespace std::chrono;
using platform::PlayerPrefs;

// Sets TZ for one test and puts the old value back.
class ZoneGuard {
  public:
    explicit ZoneGuard(const char* zone) {
        // An unset TZ and an empty one are different settings, so the flag remembers whether there
        // was a value to put back. The text is copied because the pointer from getenv may not
        // survive the setenv that follows.
        if (const char* old = std::getenv("TZ")) old_ = old, had_ = true;
        ::setenv("TZ", zone, 1);
        ::tzset();
    }
    ~ZoneGuard() {
        if (had_)
            ::setenv("TZ", old_.c_str(), 1);
        else
            ::unsetenv("TZ");
        ::tzset();
    }

  private:
    std::string old_;
    bool had_ = false;
};

TEST(Countdown, DaysHoursMinutesAndTheirWraps) {
    // From Monday to Saturday the number is what remains of a week that ends on Sunday: Wednesday
    // is day 3, so 4 are left. Sunday itself reads 6, like Monday, and a single day drops the
    // plural.
    EXPECT_EQ(online::DaysLeftText(Monday), "6 Days ");
    EXPECT_EQ(online::DaysLeftText(Wednesday), "4 Days ");
    EXPECT_EQ(online::DaysLeftText(Saturday), "1 Day ");
    EXPECT_EQ(online::DaysLeftText(Sunday), "6 Days ");
    // Hours are taken from 24 and minutes from 60: 10:15 leaves 14 and 45.
    EXPECT_EQ(online::TimeLeftText("4 Days ", online::CountdownFrom(10, 15)),
              "4 Days 14 Hours 45 Minutes");
    struct Case {
        online::CountdownState from, to;
    };
    // A minute of 0 borrows from the hour and becomes 59, and hour 0 wraps to 23. A minute of 1
    // only drops to 0, with the borrow left to the next tick. The pair 24 and 60 is a real
    // starting value, produced by midnight.
    const Case ticks[] = {{{1, 30}, {1, 29}},
                          {{5, 0}, {4, 59}},
                          {{0, 0}, {23, 59}},
                          {{24, 60}, {24, 59}},
                          {{1, 1}, {1, 0}}};
    for (const Case& c : ticks) EXPECT_EQ(online::Tick(c.from), c.to);
}

TEST(Countdown, LocalTimeFollowsTheZone) {
    // The instant lies half an hour before midnight UTC, so a zone east of it is already in the
    // next weekday. That makes a mistaken use of UTC show up in the day as well as in the hour.
    const sys_seconds instant = sys_days{2020y / December / 5} + 23h + 30min;  // Saturday UTC
    {
        ZoneGuard zone("UTC");
        const auto t = online::LocalTime(instant);
        EXPECT_EQ(t.weekday, Saturday);
        EXPECT_EQ(t.hour, 23);
        EXPECT_EQ(t.minute, 30);
    }
    {
        ZoneGuard zone("Asia/Tokyo");  // nine hours ahead: Sunday 08:30
        const auto t = online::LocalTime(instant);
        EXPECT_EQ(t.weekday, Sunday);
        EXPECT_EQ(t.hour, 8);
    }
}

class DailyRewardPage : public ::testing::Test {
  protected:
    DailyRewardPage() : store(folder / "prefs.json"), installed(store) {
        engine::ResetAllClassState();
        // The header is read from the member at each request, so a test picks the time by setting
        // it before the page asks. The counter tells a page that asked again from one that went on
        // with a remembered time.
        peer.server.Get("/time", [this](const httplib::Request&, httplib::Response& res) {
            ++hits;
            res.set_header("Date", dateHeader);
            res.set_content("ok", "text/plain");
        });
        peer.Start();
        platform::Settings settings;
        settings.Set("online.timePage", peer.Url("/time"));
        services = std::make_unique<platform::ApplicationServices>(
            folder.path(), settings, std::make_unique<platform::RecordingLinkOpener>());
        eng.AddSubsystem<engine::TweenSystem>();
    }
    // The engine is shut down while the services and the preference store, both declared as
    // members, are still alive.
    ~DailyRewardPage() override {
        eng.Shutdown();
        engine::ResetAllClassState();
    }
    DailyReward* page() {
        // The text is attached inside the build scope, before any frame runs, so the page has
        // somewhere to write when it first updates.
        engine::Engine::BuildScope scope(eng);
        auto* obj = engine::GameObject::Create("DailyReward");
        auto* dr = obj->AddComponent<DailyReward>();
        dr->TimeLeft = obj->AddComponent<engine::Text>();
        return dr;
    }
    // Both conditions are needed. Before the request goes out nothing is in flight, and the server
    // counts a hit before the client has dealt with the answer. The loop gives up after 4000
    // rounds, at least eight seconds of real time.
    bool answered(int count) {
        for (int i = 0; i < 4000; ++i) {
            eng.RunFrame(1.f / 60.f);
            if (hits >= count && platform::http::HttpService::Client()->InFlight() == 0)
                return true;
            // Simulated frames pass far faster than a real network exchange, so each one is given
            // a little wall-clock time.
            std::this_thread::sleep_for(milliseconds(2));
        }
        return false;
    }
    void seconds(float s) {
        // Half a frame is added before the cut to an integer, so that 2.9 s gives 174 frames
        // despite float error.
        for (int i = 0; i < int(s * 60 + 0.5f); ++i) eng.RunFrame(1.f / 60.f);
    }

    httptest::HttplibStandIn peer;
    platformtest::TempFolder folder;
    platform::PreferenceStore store;
    platform::PlayerPrefsInstaller installed;
    std::unique_ptr<platform::ApplicationServices> services;
    engine::Engine eng;
    // Atomic because the server's handler raises it on a thread of its own while the test reads
    // it.
    std::atomic<int> hits{0};
    std::string dateHeader = "Sat, 05 Dec 2020 23:30:00 GMT";
};

TEST_F(DailyRewardPage, SaturdayEveningCountsDownOnceAMinute) {
    ZoneGuard zone("UTC");
    DailyReward* dr = page();
    ASSERT_TRUE(answered(1));
    // 23:30 on a Saturday leaves 24 - 23 = 1 hour and 60 - 30 = 30 minutes.
    EXPECT_EQ(dr->TimeLeft->text, "1 Day 1 Hours 30 Minutes");
    seconds(60.1f);
    EXPECT_EQ(dr->TimeLeft->text, "1 Day 1 Hours 29 Minutes");
    // Later pages of the same run continue the countdown without asking again.
    dr->gameObject().SetActive(false);
    dr->gameObject().SetActive(true);
    eng.RunFrame(1.f / 60.f);
    // Enabling the page ticks at once instead of waiting out a minute, so one frame takes 29 to
    // 28.
    EXPECT_EQ(dr->TimeLeft->text, "1 Day 1 Hours 28 Minutes");
    EXPECT_EQ(hits, 1);
}

TEST_F(DailyRewardPage, MondayMidnightAndAnswersWithoutAUsableDate) {
    ZoneGuard zone("UTC");
    dateHeader = "Mon, 07 Dec 2020 00:00:00 GMT";
    DailyReward* dr = page();
    ASSERT_TRUE(answered(1));
    // Midnight gives 24 - 0 and 60 - 0, and both are shown as they come, without a carry into the
    // days.
    EXPECT_EQ(dr->TimeLeft->text, "6 Days 24 Hours 60 Minutes");

    engine::ResetAllClassState();  // a new run: the time is read again
    dateHeader = "not a date";
    dr->TimeLeft->text = "unchanged";
    dr->gameObject().SetActive(false);
    dr->gameObject().SetActive(true);
    ASSERT_TRUE(answered(2));
    // More than a minute passes, enough for a running countdown to rewrite the text. That it stays
    // shows that none was started.
    seconds(61);
    EXPECT_EQ(dr->TimeLeft->text, "unchanged");
    EXPECT_EQ(DatabaseHandler::Internethours, 0) << "the next enabling tries again";
}

TEST_F(DailyRewardPage, ClaimDaysStoreTheNextDayAndItsTime) {
    DailyReward* dr = page();
    dr->getReward(3);
    EXPECT_EQ(PlayerPrefs::GetInt("DailyRewardDay"), 4);
    // Only the first four characters, the year, are compared, because the clock moves on between
    // the stored time and the one made here.
    EXPECT_EQ(PlayerPrefs::GetString("DailyRewardTime").substr(0, 4),
              DailyReward::DateTimeText(system_clock::now()).substr(0, 4));
    EXPECT_FALSE(dr->gameObject().activeSelf());
    // Claiming hid the page, so it is shown again before the second button is tried. That press
    // puts the day back to 1 and the stored time to the epoch.
    dr->gameObject().SetActive(true);
    auto* check = dr->gameObject().AddComponent<checkWinner>();
    check->DR = dr;
    check->OnPress();
    EXPECT_EQ(PlayerPrefs::GetInt("DailyRewardDay"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("DailyRewardTime"), "1970-01-01 00:00:00");
}

TEST_F(DailyRewardPage, ThePopupShowsItsDesignsInTurnAndPaysOnlyForAClaimOrAWatchedVideo) {
    // The stored number picks the design to show, and showing it stores the next one: 2 is the
    // last of three, so 0 follows.
    PlayerPrefs::SetInt("Dailyrewardpopup", 2);
    Dailyrewardscript* popup = nullptr;
    std::vector<engine::GameObject*> designs, buttons;
    {
        engine::Engine::BuildScope scope(eng);
        auto* obj = engine::GameObject::Create("DailyRewardPopup");
        popup = obj->AddComponent<Dailyrewardscript>();
        for (int i = 0; i < 3; ++i) {
            designs.push_back(engine::GameObject::Create("Design" + std::to_string(i)));
            designs.back()->transform().SetParent(&obj->transform(), false);
            popup->Rewardpopuptypes.push_back(designs.back());
            buttons.push_back(engine::GameObject::Create("Claim" + std::to_string(i)));
            buttons.back()->transform().SetParent(&obj->transform(), false);
            popup->Allclaimsbuttons.push_back(buttons.back());
        }
    }
    // The popup hides itself once it is built and waits to be enabled.
    EXPECT_FALSE(popup->gameObject().activeSelf());
    popup->EnableDailyrewardpopup();
    EXPECT_TRUE(designs[2]->activeSelf());
    EXPECT_FALSE(designs[0]->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt("Dailyrewardpopup"), 0);
    seconds(2.9f);
    EXPECT_FALSE(buttons[0]->activeSelf()) << "claim buttons wait 3 s";
    seconds(0.2f);
    // Buttons of the designs not on show are switched on too; their own active flag is checked
    // here, whatever their parent's state.
    EXPECT_TRUE(buttons[0]->activeSelf());
    EXPECT_TRUE(buttons[2]->activeSelf());

    PlayerPrefs::SetInt("CoinsEarned", 5);
    popup->Watchvideorewardbuttonfunction();  // no advert bridge: no video, nothing paid
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsEarned"), 5);
    EXPECT_TRUE(popup->gameObject().activeSelf());
    popup->ClaimRewardbuttonfunction();
    // A plain claim adds 1000 coins to the 5 and closes the popup.
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsEarned"), 1005);
    EXPECT_FALSE(popup->gameObject().activeSelf());
    popup->Open();
    EXPECT_TRUE(designs[0]->activeSelf());
    // This is the call for a video watched to its end. It pays 2000, taking 1005 to 3005.
    popup->CompleteMethod();
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsEarned"), 3005);
}

}  // namespace
