#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Image.h"
#include "frontend/Loading.h"
#include "missions/levelFail.h"
#include "missions/missionsScript.h"
#include "platform/PlayerPrefs.h"
#include "promo/AdManager.h"
#include "scenes/Scenes.h"
#include "tests/frontend/ServiceTestSupport.h"

namespace {

using platform::PlayerPrefs;

class ResultPage : public servicetest::ServiceFixture {
  protected:
    ResultPage() : ServiceFixture(platform::Settings(nlohmann::json{{"adverts.enabled", false}})) {
        scenes::RegisterAll(eng_);
        engine::GameObject* controller = engine::GameObject::Create("AdManager");
        controller->AddComponent<AdManager>();
        engine::DontDestroyOnLoad(controller);
    }
    levelFail* Arrive() {
        eng_.LoadSceneNow("TryAgain");
        Frames(2);
        return levelFail::mee.get();
    }
    static std::string TextOf(const engine::Ref<engine::GameObject>& obj) {
        return obj->GetComponent<engine::TextMesh>()->text;
    }
};

TEST_F(ResultPage, PaysTheRunOutOnceAndKeepsTheBestDistance) {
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
        const int a = missions ? 2 : 0, b = missions ? 1 : 2, hidden = missions ? 0 : 1;
        EXPECT_TRUE(page->Buttons[a]->activeSelf());
        EXPECT_TRUE(page->Buttons[b]->activeSelf());
        EXPECT_FALSE(page->Buttons[hidden]->activeSelf());
        EXPECT_EQ(page->Buttons[a]->transform().position(), first);
        EXPECT_EQ(page->Buttons[b]->transform().position(), second);
    }
}

TEST_F(ResultPage, EachPageReportsItsOrdinalBeforeThePayout) {
    PlayerPrefs::SetInt("Distanceata", 250);
    levelFail::endedRun = {true, 1, 900};
    for (int page = 1; page <= 3; ++page) {
        Arrive();
        EXPECT_EQ(AdManager::instance->lastReport().page, AdManager::PageType::LCPage);
        EXPECT_EQ(AdManager::instance->lastReport().level, page - 1);
        EXPECT_EQ(AdManager::instance->lastReport().score, page == 1 ? 250 : 900);
    }
    EXPECT_EQ(levelFail::levelNum, 4);
    EXPECT_EQ(AdManager::instance->reportsOf(AdManager::PageType::LCPage), 3);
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
        Loading::levelName.clear();
        levelFail* page = Arrive();
        page->OnTapped(c.button);
        if (c.wait > 0.f) {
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

TEST_F(ResultPage, TheFillRingFollowsTheTween) {
    levelFail* page = Arrive();
    EXPECT_FLOAT_EQ(page->loadImage->fillAmount, 0.f);
    page->RotateAmount(0.4f);
    EXPECT_FLOAT_EQ(page->loadImage->fillAmount, 0.4f);
}

}  // namespace
