// A player's way through the missions: from the menu to the level page, a level's popup and its
// run; the panel's task, the items collected through the runner's own pickup handler, the
// between-missions popup, the stored unlock and stars, and the level page showing them; and a word
// mission spelled letter by letter from the letters the track offers.
#include <string>

#include <gtest/gtest.h>

#include "bots/Autoplay.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/TextMesh.h"
#include "missions/LevelScript.h"
#include "missions/LevelsManager.h"
#include "missions/missionsScript.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "run/LoopTrackCs.h"
#include "run/runner/PlyerMStright.h"
#include "scenes/run/Build.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

using engine::GameObject;

class MissionsPlaythrough : public frontendtest::FrontendFixture {
  protected:
    MissionsPlaythrough() {
        platform::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        PrefsX::SetBool(GameEnums::canShowHelp, false);  // a returning player: no tutorial
    }

    // The menu's missions button, then the level page with its tiles made.
    void EnterLevelPageFromMenu() {
        eng.LoadSceneNow(0);
        ASSERT_TRUE(waitForScene("Menu"));
        LaunchPopupHadItsTurn();
        seconds(2.5f);  // the menu takes taps once its buttons are in
        tap("Missions");
        ASSERT_TRUE(waitForScene("LevelSelection"));
        seconds(1.5f);  // tiles are made a second after the page
    }
    LevelScript* tile(int level) const {
        GameObject* obj = GameObject::Find("Level" + std::to_string(level));
        return obj ? obj->GetComponent<LevelScript>() : nullptr;
    }
    std::string text(const char* name) const {
        GameObject* obj = GameObject::Find(name);
        auto* mesh = obj ? obj->GetComponent<engine::TextMesh>() : nullptr;
        return mesh ? mesh->text : "<missing " + std::string(name) + ">";
    }
    // Taps the level's tile and the popup's play button; true once the run scene is in.
    bool PlayLevel(int level) {
        tap("Level" + std::to_string(level));
        seconds(0.8f);
        EXPECT_EQ(missionsScript::missionNumber, level);
        tap("playMissionBtn");
        return waitForScene("Game_Single_New", 10.f);
    }
    // The runner's pickup handler meets an item of this tag, as on the track.
    void Pick(const std::string& tag) {
        GameObject* item = scenes::run::TriggerBox(tag, tag, nullptr, {0, 0, 0}, {1, 1, 1});
        item->transform().setPosition({300, 0, 1000});
        PlyerMStright::playerStraight->OnTriggerEnter(*item->GetComponent<engine::BoxCollider>());
    }
    GameObject* OfferedLetter() const {
        for (const auto& letter : LoopTrackCs::looptrackCs->alphabets)
            if (letter && letter->activeSelf()) return letter.get();
        return nullptr;
    }
};

TEST_F(MissionsPlaythrough, MenuToLevelOneRunFinishesTheMissionAndOpensLevelTwo) {
    EnterLevelPageFromMenu();
    EXPECT_TRUE(missionsScript::missionsEnabled);
    ASSERT_NE(tile(1), nullptr);
    ASSERT_NE(tile(31), nullptr);
    EXPECT_EQ(tile(1)->isLocked, 0);
    EXPECT_EQ(tile(2)->isLocked, 1);
    tap("Level2");  // locked: no popup
    seconds(0.6f);
    EXPECT_LT(missionsScript::mee->gameObject().transform().localScale().x, 0.01f);

    ASSERT_TRUE(PlayLevel(1));
    seconds(0.6f);
    ASSERT_TRUE(missionsScript::mee);
    EXPECT_TRUE(missionsScript::mee->gameObject().activeInHierarchy());
    EXPECT_EQ(text("missionNumberTxt"), "Mission 1");
    EXPECT_EQ(text("countText"), "Collect ");
    EXPECT_EQ(text("powerTxt"), " Coins: 20");
    EXPECT_TRUE(missionsScript::missionPopShowing);  // the start popup holds the runner
    seconds(4.f);
    EXPECT_FALSE(missionsScript::missionPopShowing);

    for (int i = 0; i < 19; ++i) Pick("Coin");
    EXPECT_EQ(text("powerTxt"), " Coins: 1");
    Pick("Ball");  // not this mission's item
    EXPECT_EQ(missionsScript::missionNumber, 1);
    Pick("Coin");
    EXPECT_EQ(missionsScript::missionNumber, 2);
    EXPECT_EQ(text("missionNumberTxt"), "Mission 2");
    EXPECT_EQ(text("powerTxt"), " Balls: 3");
    EXPECT_EQ(platform::PlayerPrefs::GetInt(GameEnums::missionsUnlocked, 0), 2);
    const int stars = PrefsX::ElementOr(PrefsX::GetIntArray(GameEnums::missionStars), 0, 0);
    EXPECT_GE(stars, 2);
    // The between-missions popup: the picture, the dimmed view and the held runner.
    ASSERT_NE(GameObject::Find("nextMissionImg"), nullptr);
    EXPECT_NE(GameObject::Find("blankBg"), nullptr);
    EXPECT_TRUE(missionsScript::missionPopShowing);
    seconds(4.5f);
    EXPECT_EQ(GameObject::Find("nextMissionImg"), nullptr);
    EXPECT_FALSE(missionsScript::missionPopShowing);

    // A death with no keys: the revive offer runs out and the result page follows; its
    // "missions" leads back to the level page, where level 2 is open and level 1 shows its stars.
    ASSERT_TRUE(PlyerMStright::playerStraight);
    PlyerMStright::playerStraight->Fall();
    ASSERT_TRUE(waitForScene("TryAgain", 15.f));
    seconds(2.f);
    tap("missions");
    ASSERT_TRUE(waitForScene("LevelSelection", 5.f));
    seconds(1.5f);
    ASSERT_NE(tile(2), nullptr);
    EXPECT_EQ(tile(2)->isLocked, 0);
    EXPECT_EQ(tile(3)->isLocked, 1);
    EXPECT_EQ(tile(1)->starsToShow, stars);
    EXPECT_TRUE(tile(1)->starObjs[1]->activeSelf());
}

TEST_F(MissionsPlaythrough, AWordMissionIsSpelledFromTheLettersTheTrackOffers) {
    platform::PlayerPrefs::SetInt(GameEnums::missionsUnlocked, 5);  // mission 5 spells "RUN"
    EnterLevelPageFromMenu();
    ASSERT_TRUE(PlayLevel(5));
    const auto bot = bots::InstallAutoplay(eng);  // keeps the runner alive between the letters
    seconds(0.6f);
    EXPECT_EQ(text("wordTxtBack"), "RUN");
    EXPECT_EQ(text("powerTxt"), "");
    seconds(4.f);
    std::string spelled;
    for (char expected : std::string("RUN")) {
        GameObject* letter = nullptr;
        for (int i = 0; i < 3600 && !(letter = OfferedLetter()); ++i) frames(1);
        ASSERT_NE(letter, nullptr) << "no letter offered after " << spelled;
        EXPECT_EQ(letter->name, std::string(1, expected));
        EXPECT_EQ(letter->tag, "alpha");
        PlyerMStright::playerStraight->OnTriggerEnter(*letter->GetComponent<engine::BoxCollider>());
        spelled += expected;
        if (spelled.size() < 3) {
            EXPECT_EQ(text("wordTxt"), spelled);
            EXPECT_EQ(missionsScript::missionNumber, 5);
        }
    }
    EXPECT_EQ(missionsScript::missionNumber, 6);
    EXPECT_EQ(platform::PlayerPrefs::GetInt(GameEnums::missionsUnlocked, 0), 6);
    EXPECT_EQ(text("wordTxt"), "");
    EXPECT_EQ(text("powerTxt"), " Umbrellas: 4");
}

}  // namespace
