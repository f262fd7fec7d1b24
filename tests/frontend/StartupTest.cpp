// The first scene's hand-over: launch count, welcome page, the menu loaded once, the long-lived
// services found exactly once however often the menu is visited.
#include <string>
#include <vector>

#include "frontend/PopupManager.h"
#include "frontend/WelcomePageHandler.h"
#include "promo/AdManager.h"
#include "race/PelkMultiManager.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

using frontendtest::FrontendFixture;
using platform::PlayerPrefs;

// Boots the game from scene 0 and keeps a log of each scene load, so a test can check both which
// scenes came up and what was already stored when they did.
class Startup : public FrontendFixture {
  protected:
    void boot() {
        // The listener goes in before the first load, so the start scene takes index 0 and the
        // menu index 1.
        eng.scenes().AddLoadedListener([this](const engine::SceneInfo& s) {
            loaded.push_back(s.name);
            welcomeKeyAtLoad.push_back(PlayerPrefs::HasKey("IsGotWelcomeGift"));
        });
        eng.LoadSceneNow(0);
    }
    std::vector<std::string> loaded;
    // Runs parallel to loaded: entry i tells whether the key existed at the moment scene i was
    // reported, which a check made after the boot could not show.
    std::vector<bool> welcomeKeyAtLoad;
};

TEST_F(Startup, FirstLaunchCountsOneAcceptsTheWelcomePageThenOpensTheMenu) {
    boot();
    ASSERT_TRUE(waitForScene("Menu"));
    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("IsGotWelcomeGift"), "true");
    ASSERT_TRUE(AdManager::instance);
    EXPECT_EQ(AdManager::instance->SessionCount, 1);
    EXPECT_TRUE(AdManager::instance->IsMenuLoaded);
    // The key was stored before the menu scene was built.
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[1], "Menu");
    EXPECT_TRUE(welcomeKeyAtLoad[1]);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    EXPECT_EQ(AdManager::instance->MenuAdUrl, "") << "no promotion host set: no document address";
    EXPECT_EQ(AdManager::instance->LastAdShownTime, -90.f);
    // The popup registry holds the canvas's popups, not its three overlay pieces.
    std::vector<std::string> popups;
    // A null entry turns into an empty name, so it shows up as a mismatch in the list instead of
    // being dereferenced.
    for (const auto& p : AdManager::instance->Allpopups) popups.push_back(p ? p->name : "");
    // Comparing whole vectors pins the order and the count as well as the names.
    EXPECT_EQ(popups, (std::vector<std::string>{"WelcomePage", "DailyRewardPopup", "RatePopup",
                                                "SharePopup", "CoinsClaimPopup", "WatchVideoUnlock",
                                                "ExitInNoNet", "WatchVideoPop", "FeedBackPopup",
                                                "MenuAdPage"}));
    // The start-up overlay is hidden once the menu is there.
    EXPECT_FALSE(AdManager::instance->Loading->activeSelf());
}

TEST_F(Startup, LaterLaunchesCountOnAndASecondHandOverDoesNothing) {
    // Both values are stored before boot(), because the launch count is raised during the boot: 4
    // becomes 5.
    PlayerPrefs::SetInt("SessionCount", 4);
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    boot();
    ASSERT_TRUE(waitForScene("Menu"));
    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 5);
    const std::size_t loads = loaded.size();
    // IsMenuLoaded is left as the boot set it, unlike in the next test, so this call must not load
    // anything.
    AdManager::instance->LoadFirstScene();
    // Half a second gives a delayed load time to show up in the log before the sizes are compared.
    seconds(0.5f);
    EXPECT_EQ(loaded.size(), loads);
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(Startup, WithoutTheWelcomeKeyTheMenuWaitsForTheWelcomePage) {
    boot();
    ASSERT_TRUE(waitForScene("Menu"));
    // Take the key away and ask again: the welcome page opens instead of a second menu load.
    store_.DeleteKey("IsGotWelcomeGift");
    // The boot has already set this flag, so it is cleared along with the key to make the
    // hand-over decide afresh.
    AdManager::instance->IsMenuLoaded = false;
    const std::size_t loads = loaded.size();
    AdManager::instance->LoadFirstScene();
    seconds(0.5f);
    EXPECT_EQ(loaded.size(), loads);
    ASSERT_TRUE(WelcomePageHandler::instance);
    EXPECT_TRUE(WelcomePageHandler::instance->gameObject().activeSelf());
    // Set before the click so that the expected payout is an exact figure.
    AdManager::instance->WelcomeGiftReward = 250;  // the controller's gift
    WelcomePageHandler::instance->claimBtnClick();
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsEarned"), 250);
    EXPECT_EQ(PlayerPrefs::GetString("IsGotWelcomeGift"), "true") << "claimed once for good";
    EXPECT_FALSE(WelcomePageHandler::instance->gameObject().activeSelf());
    frames(3);
    EXPECT_EQ(loaded.size(), loads + 1) << "closing handed over to the menu";
}

TEST_F(Startup, ThreeMenuVisitsLeaveOneOfEachLongLivedService) {
    boot();
    ASSERT_TRUE(waitForScene("Menu"));
    // The boot was the first visit, so two more rounds make three.
    for (int visit = 0; visit < 2; ++visit) {
        engine::SceneManager::LoadScene("LoadingScene");
        frames(1);
        engine::SceneManager::LoadScene("Menu");
        ASSERT_TRUE(waitForScene("Menu"));
    }
    // A size of exactly one catches a duplicate as well as a service lost in a scene change.
    EXPECT_EQ(engine::FindObjectsOfType<AdManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<PopupManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<PelkMultiManager>().size(), 1u);
    // The holders are checked too, since a single surviving object does not prove that its holder
    // still points to anything.
    EXPECT_TRUE(PelkMultiManager::mee);
    EXPECT_TRUE(PopupManager::mee);
}

}  // namespace
