// Character selection: locks, buying, browsing, the hand-over to the run, the first key.
#include <string>
#include <vector>

#include "engine/ui/Text.h"
#include "frontend/Loading.h"
#include "frontend/MenuPage.h"
#include "frontend/characterSelTween.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "promo/admanager.h"
#include "race/PelkMultiManager.h"
#include "scenes/frontend/CharacterSelectionScene.h"
#include "scenes/race/GameModeScene.h"
#include "tests/frontend/FrontendTestSupport.h"

namespace {

using frontendtest::FrontendFixture;
using platform::PlayerPrefs;

class CharacterSelection : public FrontendFixture {
  protected:
    // Loads the page and fetches its pointer again on each call, since a pointer from an earlier
    // visit is stale once that scene has gone. Prefs and static choices that the page reads while
    // opening must be set before this.
    void open() {
        eng.LoadSceneNow("characterSelection");
        page = characterSelTween::mee.get();
        ASSERT_NE(page, nullptr);
        seconds(2.5f);  // the buttons have come in
    }
    // These helpers count on Find passing over hidden objects: "<hidden>" can match no real
    // caption, and shown() is simply whether Find succeeds.
    std::string text(const char* name) {
        auto* obj = engine::GameObject::Find(name);
        return obj ? obj->GetComponent<engine::Text>()->text : "<hidden>";
    }
    bool shown(const char* name) { return engine::GameObject::Find(name) != nullptr; }
    characterSelTween* page = nullptr;
};

TEST_F(CharacterSelection, WithoutAStoredListOnlyTheFirstIsPlayableAndAFirstVisitGetsAKey) {
    open();
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Keys), 1);
    // TOTAL is the last index and not the count: the characters run from 0 to 10, so there are
    // eleven. The loop below therefore includes TOTAL itself.
    EXPECT_EQ(page->TOTAL, 10);
    EXPECT_EQ(text("prices"), "Select");
    EXPECT_TRUE(shown("newplayBtn"));
    EXPECT_FALSE(shown("playOrBuys"));
    EXPECT_FALSE(shown("prevBtn"));
    for (int i = 1; i <= page->TOTAL; ++i) {
        tap("nextBtn");
        EXPECT_EQ(characterSelTween::index, i);
        EXPECT_EQ(text("prices"), std::to_string(scenes::kCharacterPrices[i])) << i;
        EXPECT_TRUE(shown("playOrBuys")) << i;
        EXPECT_EQ(text("charNames"), page->charNamesArray[i]);
    }
}

TEST_F(CharacterSelection, NextAtTheLastKeepsTheIndexAndTheEndsHideTheirButtons) {
    open();
    // The index is static and can be set directly, which saves nine presses. The tap that follows
    // reaches the last character.
    characterSelTween::index = page->TOTAL - 1;
    tap("nextBtn");
    EXPECT_EQ(characterSelTween::index, page->TOTAL);
    EXPECT_FALSE(shown("nextBtn"));
    // The button is hidden by now and cannot be tapped, so its handler is called directly. The
    // click takes effect at the next release, which the tap in the corner supplies.
    page->ButtonClick("nextBtn");
    tapAt({5, 5});  // the release that applies it, anywhere
    EXPECT_EQ(characterSelTween::index, page->TOTAL);
    tap("prevBtn");
    EXPECT_EQ(characterSelTween::index, page->TOTAL - 1);
    EXPECT_TRUE(shown("nextBtn"));
}

TEST_F(CharacterSelection, ExactCoinsBuyWithoutStartingTheRunAndTheNextPressPlays) {
    const int price = scenes::kCharacterPrices[1];
    // Exactly the price, to test the boundary: the purchase must go through and leave 0.
    PlayerPrefs::SetInt(GameEnums::Coins, price);
    open();
    tap("nextBtn");
    tap("playOrBuys");
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), 0);
    EXPECT_EQ(PrefsX::GetIntArray(GameEnums::charsLockStatus)[1], 1);
    EXPECT_EQ(text("charUnlockedTxt"), page->charNamesArray[1] + " Unlocked");
    // Long enough for a run to begin if the purchase press had also counted as a play press.
    seconds(1.5f);
    EXPECT_EQ(scene(), "characterSelection") << "the purchase press does not start the run";
    EXPECT_EQ(text("TotalCoins"), "0");
    EXPECT_TRUE(shown("newplayBtn"));
    tap("newplayBtn");
    ASSERT_TRUE(waitForScene("Game_Single_New", 3.f));
    // The names count from one while the index counts from zero, so index 1 is handed over as
    // Player2.
    EXPECT_EQ(characterSelTween::charSelected, "Player2");
}

TEST_F(CharacterSelection, TooFewCoinsShowTheMessageAndChangeNothing) {
    // One coin short of the price, the other side of the same boundary.
    PlayerPrefs::SetInt(GameEnums::Coins, scenes::kCharacterPrices[2] - 1);
    open();
    tap("nextBtn");
    tap("nextBtn");
    tap("playOrBuys");
    EXPECT_EQ(text("charUnlockedTxt"), " Not Enough Coins");
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), scenes::kCharacterPrices[2] - 1);
    // The key is still absent, so neither opening the page nor the refused purchase wrote a lock
    // list.
    EXPECT_FALSE(PlayerPrefs::HasKey(GameEnums::charsLockStatus));
    seconds(2.f);
    EXPECT_FALSE(shown("InfoBox")) << "the box goes away by itself";
}

TEST_F(CharacterSelection, TheThirdCharacterGoesToTheRunAsPlayer3) {
    // Eleven entries, one for each index from 0 to 10, with 1 for unlocked. Two presses of next
    // reach index 2, which is open, so the play button is there without buying.
    PrefsX::SetIntArray(GameEnums::charsLockStatus,
                        std::vector<int>{1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0});
    open();
    tap("nextBtn");
    tap("nextBtn");
    tap("newplayBtn");
    seconds(0.5f);
    // Checked before the wait for the scene: the game state changes soon after the press.
    EXPECT_EQ(PelkMultiManager::MyGameState, PelkMultiManager::GameState::Playing);
    ASSERT_TRUE(waitForScene("Game_Single_New", 3.f));
    EXPECT_EQ(characterSelTween::charSelected, "Player3");
    EXPECT_EQ(Loading::levelName, "Game_Single_New");
}

TEST_F(CharacterSelection, RaceModePlayStartsTheRaceScene) {
    // Must come before open(), because the page settles which scene to load from this flag.
    MenuPage::isSinglePlayer = false;
    open();
    EXPECT_EQ(characterSelTween::gameToLoad, "Game");
    tap("newplayBtn");
    EXPECT_TRUE(waitForScene("Game", 3.f));
}

TEST_F(CharacterSelection, StoreHomeAndBackLeaveForTheirPages) {
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"StoreButton", "StorePage"}, {"home", "Menu"}, {"backBbtn", "selectYourGameMode"}};
    scenes::EnsureRaceManager();  // the game-mode page is reached through the race manager
    frames(1);
    // Each button leaves the page, so every round opens it again.
    for (const auto& [button, target] : cases) {
        open();
        tap(button);
        EXPECT_TRUE(waitForScene(target, 3.f)) << button;
    }
}

TEST_F(CharacterSelection, KeysBrowseAndBuyThroughTheSameButtons) {
    // The second character costs 500, so 600 coins leave the 100 checked below.
    PlayerPrefs::SetInt(GameEnums::Coins, 600);
    open();
    // Return and Space each press the focused button, so focus has to be on the right one first.
    // The buy button can take focus because the new character is still locked.
    ASSERT_TRUE(focusOn("nextBtn"));
    key(engine::KeyCode::Return);
    frames(1);
    EXPECT_EQ(characterSelTween::index, 1);
    ASSERT_TRUE(focusOn("playOrBuys"));
    key(engine::KeyCode::Space);
    frames(1);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), 100);
    key(engine::KeyCode::Escape);  // home is the page's back button
    EXPECT_TRUE(waitForScene("Menu", 2.f));
}

// With adverts on: the page asks the bridge for an interstitial as it opens; the bridge's own
// pacing lets a second visit a minute later pass without one, and off means none at all.
class CharacterSelectionAdverts : public FrontendFixture {
  protected:
    CharacterSelectionAdverts() : FrontendFixture(true) {}
    // Counts interstitials shown so far, not those on screen, so it still reads 1 after the advert
    // has closed.
    int interstitials() const {
        return admanager::instance->player()->shownCount(
            promo::HouseAdvertPlayer::Kind::Interstitial);
    }
};

TEST_F(CharacterSelectionAdverts, OpeningThePageShowsOneInterstitialPacedByTheBridge) {
    eng.LoadSceneNow("characterSelection");
    frames(2);
    ASSERT_TRUE(admanager::instance);
    EXPECT_TRUE(admanager::instance->advertShowing());
    EXPECT_EQ(interstitials(), 1);
    seconds(2.5f);  // a headless run closes it as soon as its close button shows
    EXPECT_FALSE(admanager::instance->advertShowing());
    eng.LoadSceneNow("Menu");
    // With the 2.5 s above, the second visit comes a little over a minute after the first, still
    // too soon for another advert.
    seconds(60.f);
    eng.LoadSceneNow("characterSelection");
    frames(2);
    EXPECT_FALSE(admanager::instance->advertShowing());
    EXPECT_EQ(interstitials(), 1);
}

TEST_F(CharacterSelection, WithAdvertsSwitchedOffThePageOpensWithoutOne) {
    open();
    // The manager exists even with adverts off, so the zero below comes from a live player and not
    // from a missing one.
    ASSERT_TRUE(admanager::instance);
    EXPECT_FALSE(admanager::instance->advertShowing());
    EXPECT_EQ(
        admanager::instance->player()->shownCount(promo::HouseAdvertPlayer::Kind::Interstitial), 0);
}

}  // namespace
