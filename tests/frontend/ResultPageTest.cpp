/*
 * Loads the result page as a real scene and checks what it pays out, shows, reports and offers,
 * and where its buttons lead. A test first sets the stored values and the static fields that
 * describe the run and the mode, then calls Arrive, which loads the page and lets it run two
 * frames. That order matters, because the page takes its layout, payout and reports from those
 * statics as it comes up. The statics outlive a scene load, so loops over several cases set or
 * clear them again for each case. The advert controller is kept across loads and records the
 * page's reports.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "frontend/Loading.h"
#include "frontend/MenuPage.h"
#include "frontend/characterSelTween.h"
#include "frontend/popups/RatePopHandler.h"
#include "frontend/popups/WatchFinalUnlock.h"
#include "frontend/popups/Watchvideoupgradescript.h"
#include "missions/levelFail.h"
#include "missions/missionsScript.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "promo/AdManager.h"
#include "promo/MoreGamesHandler.h"
#include "scenes/Scenes.h"
#include "scenes/frontend/PromoPopups.h"
#include "scenes/frontend/Widgets.h"
#include "tests/frontend/ServiceTestSupport.h"

namespace {

using platform::PlayerPrefs;

class ResultPage : public servicetest::ServiceFixture {
  protected:
    ResultPage()
        : ServiceFixture(platform::Settings(
              nlohmann::json{{"adverts.enabled", false}, {"network.reachability", "local"}})) {
        // The scenes must be registered before a test can load one by name.
        scenes::RegisterAll(eng_);
        engine::GameObject* controller = engine::GameObject::Create("AdManager");
        controller->AddComponent<AdManager>();
        // Each Arrive replaces the running scene. Without this the controller would go with the
        // old one, and its report counts with it.
        engine::DontDestroyOnLoad(controller);
    }
    // Set the run's statics before calling this. The returned pointer belongs to the scene just
    // loaded, so it must not be used after the next Arrive; fetch the new one instead.
    levelFail* Arrive() {
        eng_.LoadSceneNow("TryAgain");
        Frames(2);
        return levelFail::mee.get();
    }
    // The object must be alive and carry a TextMesh, since both are used without a check.
    static std::string TextOf(const engine::Ref<engine::GameObject>& obj) {
        return obj->GetComponent<engine::TextMesh>()->text;
    }
};

TEST_F(ResultPage, PaysTheRunOutOnceAndKeepsTheBestDistance) {
    // Coins are added to the stored total and the best only ever rises. In the last row 2147483000
    // + 1000 would pass the largest int, so the total stops at 2147483647. In the row with an
    // empty run the page shows a distance of 10, but that 10 is display only and the best stays at
    // 30.
    struct Case {
        const char* what;
        int storedCoins;
        int storedBest;  // < 0: none stored
        int runCoins, runDistance;
        int coinsAfter, bestAfter;
        std::string shownBest, shownDistance;
    } const cases[] = {
        {"coins add up", 120, 500, 35, 320, 155, 500, "500", "320"},
        {"a new best", 0, 500, 0, 640, 0, 640, "640", "640"},
        {"first run ever", 0, -1, 7, 75, 7, 75, "75", "75"},
        {"a run of nothing reads 10", 10, 30, 0, 0, 10, 30, "30", "10"},
        {"the total saturates", 2147483000, 5, 1000, 1, 2147483647, 5, "5", "1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::SetInt("CoinsEarned", c.storedCoins);
        // A negative best removes the key instead of storing a number. Otherwise the 640 left by
        // the row before would still count as the best in the first-run row.
        if (c.storedBest >= 0)
            PlayerPrefs::SetInt("Distanceata", c.storedBest);
        else
            PlayerPrefs::DeleteKey("Distanceata");
        levelFail::endedRun = {true, c.runCoins, c.runDistance};
        levelFail* page = Arrive();
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(PlayerPrefs::GetInt("CoinsEarned"), c.coinsAfter);
        EXPECT_EQ(PlayerPrefs::GetInt("Distanceata"), c.bestAfter);
        Frames(30);  // more GUI passes add nothing
        EXPECT_EQ(PlayerPrefs::GetInt("CoinsEarned"), c.coinsAfter);
        EXPECT_EQ(TextOf(page->Coins), std::to_string(c.coinsAfter));
        EXPECT_EQ(TextOf(page->highTxt), c.shownBest);
        EXPECT_EQ(TextOf(page->Distance), c.shownDistance);
    }
}

TEST_F(ResultPage, NoPayoutWithoutAStoppedRun) {
    PlayerPrefs::SetInt("CoinsEarned", 40);
    // The first field says whether a run was stopped. While it is false, the 25 coins and the
    // distance of 300 must be ignored: no best is stored, and the coin text stays at 0 rather than
    // showing the stored 40.
    levelFail::endedRun = {false, 25, 300};
    levelFail* page = Arrive();
    Frames(10);
    EXPECT_EQ(PlayerPrefs::GetInt("CoinsEarned"), 40);
    EXPECT_FALSE(PlayerPrefs::HasKey("Distanceata"));
    EXPECT_EQ(TextOf(page->Distance), "10");
    EXPECT_EQ(TextOf(page->Coins), "0");
}

TEST_F(ResultPage, ButtonsByModeTakeTheTwoPlaces) {
    for (bool missions : {false, true}) {
        SCOPED_TRACE(missions ? "missions" : "single");
        missionsScript::missionsEnabled = missions;
        levelFail* page = Arrive();
        const engine::Vector3 first{-3.4f, -2.75f, 0}, second{3.4f, -2.75f, 0};
        // Positions in Buttons for the left place, the right place and the hidden one. Single mode
        // shows 0 and 2 and hides 1; missions mode shows 2 and 1 and hides 0, so button 2 moves
        // from the right place to the left.
        const int a = missions ? 2 : 0, b = missions ? 1 : 2, hidden = missions ? 0 : 1;
        EXPECT_TRUE(page->Buttons[a]->activeSelf());
        EXPECT_TRUE(page->Buttons[b]->activeSelf());
        EXPECT_FALSE(page->Buttons[hidden]->activeSelf());
        EXPECT_EQ(page->Buttons[a]->transform().position(), first);
        EXPECT_EQ(page->Buttons[b]->transform().position(), second);
    }
}

TEST_F(ResultPage, EachPageReportsTheRunsEndThenItselfWithItsOrdinalBeforeThePayout) {
    using Page = AdManager::PageType;
    PlayerPrefs::SetInt("Distanceata", 250);
    levelFail::endedRun = {true, 1, 900};
    struct Case {
        int missionsDone;
        Page end, page;
    } const cases[] = {
        {0, Page::LF, Page::LFPage}, {2, Page::LC, Page::LCPage}, {0, Page::LF, Page::LFPage}};
    int pageNo = 0;
    for (const Case& c : cases) {
        // The trace line also advances pageNo, so inside the loop it is 1 for the first page. The
        // checks below rely on that: the reported level is pageNo - 1, that is 0, 1, 2.
        SCOPED_TRACE(++pageNo);
        missionsScript::completedInRun = c.missionsDone;
        const int endsBefore = AdManager::instance->reportsOf(c.end);
        Arrive();
        // The run's end must be counted once more while the last report is already the page's own,
        // which fixes the order of the two.
        EXPECT_EQ(AdManager::instance->reportsOf(c.end), endsBefore + 1);
        EXPECT_EQ(AdManager::instance->lastReport().page, c.page);
        EXPECT_EQ(AdManager::instance->lastReport().level, pageNo - 1);
        // The first page reports 250, the best from before this run, because it reports ahead of
        // its payout. That payout raises the best to 900, which the later pages then report.
        EXPECT_EQ(AdManager::instance->lastReport().score, pageNo == 1 ? 250 : 900);
        EXPECT_EQ(missionsScript::completedInRun, 0) << "counted for one page only";
    }
    EXPECT_EQ(levelFail::levelNum, 4);
    EXPECT_EQ(AdManager::instance->reportsOf(Page::LFPage), 2);
    EXPECT_EQ(AdManager::instance->reportsOf(Page::LCPage), 1);
    EXPECT_EQ(AdManager::instance->CurrentPageName, "Fail");
}

// The page's offers come one after the other: the rating popup on a listed level, then (once it
// closed) the unlock offer, then (once that closed) the more-games strip.
TEST_F(ResultPage, OffersRatingThenTheUnlockThenMoreGamesEachAfterTheOneBefore) {
    engine::GameObject* canvas = scenes::frontend::PageCanvas("PromoCanvas", 800);
    // The canvas and the strip are made before the page's scene is loaded, so both must be marked
    // to survive the load, or the offers would have nothing to open.
    engine::DontDestroyOnLoad(canvas);
    scenes::BuildPromoPopups(canvas);
    engine::GameObject* strip = engine::GameObject::Create("MoreGames");
    engine::DontDestroyOnLoad(strip);
    strip->AddComponent<MoreGamesHandler>();
    Frames(2);
    AdManager& ads = *AdManager::instance;
    // Level 0 is on both lists and level 1 only on the unlock list, so the two arrivals below
    // differ just in the rating popup.
    ads.RatingPopInLevels = {0};
    ads.Watchvideoupgradelevelcomplete = {0, 1};
    ads.MgImgList = {std::make_shared<engine::Texture>(2, 2)};
    ads.MgLinkToList = {"https://example.org/a"};
    WatchFinalUnlock::mee->unlockCarIndex = {3, 5, 7, 9};
    // With every character locked, the unlock offer always has a candidate and cannot be skipped
    // for lack of one.
    PrefsX::SetIntArray(GameEnums::charsLockStatus, std::vector<int>(11, 0));

    Arrive();  // level 0: listed for rating
    Seconds(1.2f);
    ASSERT_TRUE(RatePopHandler::instance->gameObject().activeSelf());
    EXPECT_FALSE(Watchvideoupgradescript::Obj->gameObject().activeSelf());
    EXPECT_FALSE(MoreGamesHandler::instance->gameObject().activeSelf());
    RatePopHandler::instance->Close();
    Frames(1);
    ASSERT_TRUE(Watchvideoupgradescript::Obj->gameObject().activeSelf()) << "the unlock next";
    EXPECT_FALSE(MoreGamesHandler::instance->gameObject().activeSelf());
    // Only the controller's closing notice is called here, not the offer's own close. The offer is
    // therefore switched off by hand further down, so that the last check cannot pass on a
    // leftover.
    ads.UpgradeUnlockPopupCheckDone();  // the offer closed
    EXPECT_TRUE(MoreGamesHandler::instance->gameObject().activeSelf());

    // Level 1: not listed for rating, so the unlock offer comes at once.
    MoreGamesHandler::instance->Close();
    Watchvideoupgradescript::Obj->gameObject().SetActive(false);
    Arrive();
    Seconds(1.2f);
    EXPECT_FALSE(RatePopHandler::instance->gameObject().activeSelf());
    EXPECT_TRUE(Watchvideoupgradescript::Obj->gameObject().activeSelf());
}

TEST_F(ResultPage, TapsLeadOnThroughTheLoadingScene) {
    struct Case {
        const char* button;
        const char* target;
        float wait;
    } const cases[] = {
        {"replay", "Game_Single_New", 0.f},
        {"CharSelection", "characterSelection", 0.f},
        {"home", "Menu", 0.f},
        {"Mode", "selectYourGameMode", 0.3f},
        {"missions", "LevelSelection", 0.3f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The target name is static and would still hold the previous row's scene, hiding a tap
        // that did nothing.
        Loading::levelName.clear();
        levelFail* page = Arrive();
        page->OnTapped(c.button);
        if (c.wait > 0.f) {
            // For a delayed button the name must still be empty after 0.15 s and be set after
            // another 0.3 s, 0.45 s in all, which is past the 0.3 s delay.
            Seconds(c.wait * 0.5f);
            EXPECT_TRUE(Loading::levelName.empty());
            Seconds(c.wait);
        } else {
            Frames(15);  // the ring fills while the loading scene comes
        }
        EXPECT_EQ(Loading::levelName, c.target);
        // The loading scene passes on to pages that exist and waits on those still to come.
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name,
                  eng_.scenes().Has(c.target) ? c.target : "LoadingScene");
    }
    EXPECT_TRUE(missionsScript::missionsEnabled);  // "missions" turned the mode on
}

// After a race (race mode) the page says so, "Play Again" races again, the character page leads to
// a race, and only the way into the missions leaves race mode.
TEST_F(ResultPage, AfterARaceTheButtonsLeadBackIntoARace) {
    struct Case {
        const char* button;
        const char* target;
        bool raceModeAfter;
    } const cases[] = {
        {"replay", "Game", true},
        {"CharSelection", "characterSelection", true},
        {"home", "Menu", true},
        {"Mode", "selectYourGameMode", true},
        {"missions", "LevelSelection", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // Set again for each row, since a tap on "missions" changes the mode and the next page
        // would be built for it.
        MenuPage::isSinglePlayer = false;
        missionsScript::missionsEnabled = false;
        Loading::levelName.clear();
        levelFail* page = Arrive();
        EXPECT_EQ(engine::GameObject::Find("Title")->GetComponent<engine::TextMesh>()->text,
                  "RACE OVER");
        EXPECT_TRUE(page->Buttons[2]->activeSelf());  // "Play Again"
        EXPECT_FALSE(page->Buttons[1]->activeSelf());
        page->OnTapped(c.button);
        // Long enough for the delayed buttons as well as for the loading scene to pass on, so one
        // wait serves all rows.
        Seconds(1.f);
        EXPECT_EQ(Loading::levelName, c.target);
        EXPECT_EQ(!MenuPage::isSinglePlayer, c.raceModeAfter);
        if (std::string(c.button) == "CharSelection") {
            ASSERT_EQ(engine::SceneManager::GetActiveScene().name, "characterSelection");
            EXPECT_EQ(characterSelTween::gameToLoad, "Game");  // its play button races
        }
    }
    // The same page must change its title back on the next arrival, so the mode is read anew each
    // time.
    MenuPage::isSinglePlayer = true;
    Arrive();
    EXPECT_EQ(engine::GameObject::Find("Title")->GetComponent<engine::TextMesh>()->text,
              "RUN OVER");
}

TEST_F(ResultPage, TheFillRingFollowsTheTween) {
    levelFail* page = Arrive();
    EXPECT_FLOAT_EQ(page->loadImage->fillAmount, 0.f);
    // Called by hand with a value a tween would pass. It goes straight into the fill amount, where
    // 0 is an empty ring and 1 a full one.
    page->RotateAmount(0.4f);
    EXPECT_FLOAT_EQ(page->loadImage->fillAmount, 0.4f);
}

}  // namespace
