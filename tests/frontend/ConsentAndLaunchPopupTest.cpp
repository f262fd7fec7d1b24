// The first scene as the game starts it: the advert consent before the welcome page and the menu,
// the daily reward popup as the controller's launch popup, and its rewarded video paying once.
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "frontend/AttractMode.h"
#include "frontend/popups/ExitPopHandler.h"
#include "online/dailyreward/Dailyrewardscript.h"
#include "progress/GameEnums.h"
#include "promo/AdManager.h"
#include "promo/UmpManagerz.h"
#include "promo/admanager.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

using frontendtest::FrontendFixture;
using platform::PlayerPrefs;

class FirstSceneFlow : public FrontendFixture {
  protected:
    FirstSceneFlow() : FrontendFixture(/*adverts=*/true) {}
    void laterLaunch() {
        PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        PlayerPrefs::SetString(UmpManagerz::kKey, UmpManagerz::kNonPersonalised);
    }
    bool popupShown() const {
        return Dailyrewardscript::Obj && Dailyrewardscript::Obj->gameObject().activeSelf();
    }
};

TEST_F(FirstSceneFlow, TheFirstLaunchAsksForConsentBeforeTheMenuAndKeepsTheAnswer) {
    UmpManagerz::askWhenHeadless = true;  // as in a window with a player
    eng.LoadSceneNow(0);
    seconds(2.f);
    ASSERT_TRUE(UmpManagerz::instance);
    EXPECT_TRUE(UmpManagerz::instance->isOpen());
    EXPECT_NE(scene(), "Menu") << "the menu waits for the answer";
    ASSERT_TRUE(admanager::instance);
    EXPECT_FALSE(admanager::instance->initialized) << "no advert before the consent";
    EXPECT_FALSE(admanager::instance->RewardedAvailable());
    tap("ConsentPersonalised");
    EXPECT_FALSE(UmpManagerz::instance->isOpen());
    EXPECT_EQ(PlayerPrefs::GetString(UmpManagerz::kKey), UmpManagerz::kPersonalised);
    EXPECT_TRUE(UmpManagerz::Personalised());
    EXPECT_TRUE(admanager::instance->initialized);
    ASSERT_TRUE(waitForScene("Menu"));
    // The answer can be changed later: it opens again and a new answer is stored, nothing else.
    UmpManagerz::instance->Open();
    EXPECT_TRUE(UmpManagerz::instance->isOpen());
    UmpManagerz::instance->ChooseNonPersonalised();
    EXPECT_EQ(PlayerPrefs::GetString(UmpManagerz::kKey), UmpManagerz::kNonPersonalised);
    EXPECT_FALSE(UmpManagerz::Personalised());
    EXPECT_EQ(scene(), "Menu");
}

TEST_F(FirstSceneFlow, AHeadlessRunDefaultsTheConsentWithoutStoringIt) {
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    eng.LoadSceneNow(0);
    ASSERT_TRUE(waitForScene("Menu"));
    EXPECT_FALSE(UmpManagerz::instance->isOpen());
    EXPECT_TRUE(UmpManagerz::Answered());
    EXPECT_FALSE(UmpManagerz::Personalised());
    EXPECT_FALSE(PlayerPrefs::HasKey(UmpManagerz::kKey)) << "a run with a player still asks";
    ASSERT_TRUE(admanager::instance);
    EXPECT_TRUE(admanager::instance->initialized);
}

struct LaunchCase {
    int launchesBefore;
    int startFrom;
    bool opens;
};

class LaunchPopup : public FirstSceneFlow, public testing::WithParamInterface<LaunchCase> {};

TEST_P(LaunchPopup, OpensFromItsLaunchNumberOnceARun) {
    const LaunchCase c = GetParam();
    laterLaunch();
    PlayerPrefs::SetInt("SessionCount", c.launchesBefore);
    eng.LoadSceneNow(0);
    ASSERT_TRUE(AdManager::instance);
    AdManager::instance->DailyRewardStartFromSessionCount = c.startFrom;
    ASSERT_TRUE(waitForScene("Menu"));
    seconds(1.5f);  // the popup comes PopUpDelayTime after the menu reports itself
    EXPECT_EQ(popupShown(), c.opens);
    EXPECT_EQ(AdManager::instance->Sessionpopupopened, c.opens);
    if (!c.opens) return;
    // It is one of the controller's popups.
    EXPECT_TRUE(AdManager::instance->Checkanyactivepopupmethod());
    Dailyrewardscript::Obj->ClaimRewardbuttonfunction();
    // The menu again in the same run: no second opening.
    engine::SceneManager::LoadScene("Menu");
    frames(2);
    ASSERT_TRUE(waitForScene("Menu"));
    seconds(1.5f);
    EXPECT_FALSE(popupShown());
}

INSTANTIATE_TEST_SUITE_P(FirstSceneFlow, LaunchPopup,
                         testing::Values(LaunchCase{0, 0, true}, LaunchCase{1, 3, false},
                                         LaunchCase{2, 3, true}, LaunchCase{5, 3, true}));

// Once an app run, whatever the player does with it: a press through its shade leaves nobody on
// the menu's buttons, an idle menu plays no demo under it, and once it is answered (here by the
// back key, without claiming) no later arrival at the menu brings it back.
TEST_F(FirstSceneFlow, TheLaunchPopupHoldsTheMenuAndNeverComesBackInTheSameRun) {
    laterLaunch();
    eng.LoadSceneNow(0);
    ASSERT_TRUE(waitForScene("Menu"));
    seconds(1.5f);
    ASSERT_TRUE(popupShown());
    tap("PlayButton");
    seconds(1.f);
    EXPECT_EQ(scene(), "Menu") << "the shade took the press";
    auto* watch = engine::FindObjectOfType<frontend::AttractMode>();
    ASSERT_NE(watch, nullptr);
    seconds(2.f);
    EXPECT_EQ(watch->idle(), 0.f) << "no demo counts down under the popup";
    key(engine::KeyCode::Escape);
    EXPECT_FALSE(popupShown());
    const char* pages[] = {"characterSelection", "Menu", "LevelSelection", "Menu"};
    for (const char* page : pages) {
        SCOPED_TRACE(page);
        engine::SceneManager::LoadScene(page);
        ASSERT_TRUE(waitForScene(page));
        seconds(2.f);
        EXPECT_FALSE(popupShown());
    }
    EXPECT_EQ(PlayerPrefs::GetInt("Dailyrewardpopup"), 1) << "opened once";
}

TEST_F(FirstSceneFlow, TheLaunchPopupsVideoPaysOnceAndOnlyWhenWatched) {
    laterLaunch();
    eng.LoadSceneNow(0);
    ASSERT_TRUE(waitForScene("Menu"));
    seconds(1.5f);
    ASSERT_TRUE(popupShown());
    const int before = PlayerPrefs::GetInt(GameEnums::Coins);
    Dailyrewardscript& popup = *Dailyrewardscript::Obj;
    seconds(3.2f);  // the claim buttons come after 3 s
    popup.Watchvideorewardbuttonfunction();
    ASSERT_TRUE(admanager::instance->advertShowing());
    popup.Watchvideorewardbuttonfunction();  // a second press while it plays shows nothing more
    seconds(6.f);                            // the headless video plays to its end
    EXPECT_FALSE(admanager::instance->advertShowing());
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), before + Dailyrewardscript::kVideoCoins);
    EXPECT_FALSE(popupShown());
    seconds(6.f);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), before + Dailyrewardscript::kVideoCoins);
}

TEST_F(FirstSceneFlow, EscapeOnTheMenuOpensTheExitPanelAndYesQuitsWithProgressSaved) {
    laterLaunch();
    eng.LoadSceneNow(0);
    ASSERT_TRUE(waitForScene("Menu"));
    seconds(1.5f);
    if (popupShown()) Dailyrewardscript::Obj->ClaimRewardbuttonfunction();
    ASSERT_TRUE(ExitPopHandler::instance);
    ExitPopHandler& exit = *ExitPopHandler::instance;
    key(engine::KeyCode::Escape);
    ASSERT_TRUE(exit.isNativeExtiOpened) << "the real back key reaches the handler";
    EXPECT_TRUE(exit.ExitInNoNet->activeInHierarchy());
    EXPECT_EQ(engine::Time::timeScale(), 0.f);
    key(engine::KeyCode::Escape);
    EXPECT_FALSE(exit.isNativeExtiOpened) << "a second press shuts it";
    key(engine::KeyCode::Escape);
    ASSERT_TRUE(exit.isNativeExtiOpened);
    PlayerPrefs::SetInt(GameEnums::Coins, 1234);
    seconds(0.6f);  // the buttons spring in on real time
    tap("YesBtn");
    EXPECT_TRUE(eng.quitRequested());
    EXPECT_EQ(eng.quitReason(), "quit");
    const platform::PreferenceStore onDisk(folder_ / "prefs.json");
    EXPECT_EQ(onDisk.GetInt(GameEnums::Coins), 1234) << "saved on the way out";
}

}  // namespace
