// The whole front-end loop as a new player plays it, once with the pointer and once with keys
// only: first start -> splash -> menu -> play -> character selection -> store -> earn coins ->
// back -> buy a character -> play -> the run (through the first-run tutorial) -> death -> result
// page -> home -> menu. Adverts are on, as in the game: the interstitial that character selection
// asks for comes and goes on the way.
#include <string>
#include <utility>

#include "engine/core/Time.h"
#include "frontend/MenuPage.h"
#include "frontend/characterSelTween.h"
#include "missions/levelFail.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "online/dailyreward/Dailyrewardscript.h"
#include "promo/AdManager.h"
#include "promo/admanager.h"
#include "run/HelpController.h"
#include "run/HelpTriggerScript.h"
#include "run/runner/PlyerMStright.h"
#include "tests/frontend/SplashTestSupport.h"

namespace {

using platform::PlayerPrefs;

enum class By { Pointer, Keys };

class WholeLoop : public frontendtest::FrontendFixture, public ::testing::WithParamInterface<By> {
  protected:
    WholeLoop() : FrontendFixture(true) {}
    bool byKeys() const { return GetParam() == By::Keys; }

    // Presses a button as this player does: a tap on it, or the focus ring walked onto it and
    // Enter.
    void press(const std::string& name) {
        if (!byKeys()) return tap(name);
        ASSERT_TRUE(focusOn(name)) << name;
        key(engine::KeyCode::Return);
    }
    // The page's back or home button: a tap on it, or the back key.
    void back(const std::string& name) {
        if (byKeys()) return key(engine::KeyCode::Escape);
        tap(name);
    }
    // Any press skips the splash: a click in the middle, or a key.
    void skipSplash() {
        if (byKeys()) return key(engine::KeyCode::Space);
        tapAt({engine::Screen::width() / 2.f, engine::Screen::height() / 2.f});
    }
    // A move in the run: a swipe from the middle of the screen (y up), or an arrow key, which
    // the window turns into the same swipe (the engine's key swipes).
    void move(run::runner::Swipe swipe) {
        using run::runner::Swipe;
        const engine::Vector2 screen{static_cast<float>(engine::Screen::width()),
                                     static_cast<float>(engine::Screen::height())};
        if (byKeys()) {
            const auto [k, dir] =
                swipe == Swipe::Left
                    ? std::pair{engine::KeyCode::LeftArrow, engine::SwipeDirection::Left}
                : swipe == Swipe::Right
                    ? std::pair{engine::KeyCode::RightArrow, engine::SwipeDirection::Right}
                : swipe == Swipe::Jump
                    ? std::pair{engine::KeyCode::UpArrow, engine::SwipeDirection::Up}
                    : std::pair{engine::KeyCode::DownArrow, engine::SwipeDirection::Down};
            pending = [k, dir, screen](engine::InputState& in) {
                in.KeyDown(k);
                in.QueueKeySwipe(dir, screen);
            };
            frames(1);
            pending = [k](engine::InputState& in) { in.KeyUp(k); };
            frames(4);  // the queued drag plays out
            return;
        }
        const engine::Vector2 from = screen / 2.f;
        const engine::Vector2 step = swipe == Swipe::Left    ? engine::Vector2{-160, 0}
                                     : swipe == Swipe::Right ? engine::Vector2{160, 0}
                                     : swipe == Swipe::Jump  ? engine::Vector2{0, 160}
                                                             : engine::Vector2{0, -160};
        pending = [from](engine::InputState& in) { in.PointerDown(from); };
        frames(1);
        pending = [to = from + step](engine::InputState& in) { in.PointerMove(to); };
        frames(1);
        pending = [to = from + step](engine::InputState& in) { in.PointerUp(to); };
        frames(1);
    }
    // The hint the tutorial holds the game at, if any.
    static bool wantedMove(run::runner::Swipe& swipe) {
        using T = HelpTriggerScript;
        using run::runner::Swipe;
        if (!HelpController::frozenAtHint()) return false;
        swipe = T::showJumpHelp   ? Swipe::Jump
                : T::showRollHelp ? Swipe::Roll
                : T::showLeftHelp ? Swipe::Left
                                  : Swipe::Right;
        return true;
    }
    // Plays the run: answers each tutorial hint, then lets the runner meet the next obstacle
    // and the revive offer run out. Returns the number of hints answered.
    int playUntilTheResultPage(bool& died) {
        int hints = 0;
        died = false;
        for (int i = 0; i < 150 * 60 && scene() != "TryAgain"; ++i) {
            run::runner::Swipe swipe{};
            if (wantedMove(swipe)) {
                move(swipe);
                ++hints;
                continue;
            }
            if (PlyerMStright* runner = PlyerMStright::playerStraight.get();
                runner && runner->StopRun)
                died = true;
            frames(1);
        }
        return hints;
    }
};

TEST_P(WholeLoop, FirstStartToTheRunAndBackToTheMenu) {
    // First start: the splash plays over the first scene, the menu loads behind it.
    ASSERT_FALSE(PlayerPrefs::HasKey("SessionCount"));
    frontendtest::BootWithSplash(eng, folder_.path());
    ASSERT_TRUE(waitForScene("Menu", 1.f));
    EXPECT_EQ(PlayerPrefs::GetInt("SessionCount"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("IsGotWelcomeGift"), "true") << "the welcome page came first";
    ASSERT_TRUE(AdManager::instance->splashShowing());
    skipSplash();
    EXPECT_FALSE(AdManager::instance->splashShowing());
    seconds(1.2f);  // the menu's tap lock
    ASSERT_EQ(scene(), "Menu") << "the skipping press stayed with the splash";
    // The launch popup, the daily reward, comes over the menu: its claim buttons after 3 s.
    ASSERT_TRUE(Dailyrewardscript::Obj && Dailyrewardscript::Obj->gameObject().activeSelf());
    seconds(3.2f);
    press("Claim1");
    ASSERT_FALSE(Dailyrewardscript::Obj->gameObject().activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), Dailyrewardscript::kClaimCoins);
    PlayerPrefs::SetInt(GameEnums::Coins, 0);  // the store's figures below start from nothing

    press("PlayButton");
    ASSERT_TRUE(waitForScene("characterSelection", 3.f));
    EXPECT_TRUE(MenuPage::isSinglePlayer);
    ASSERT_TRUE(admanager::instance);
    frames(2);
    // The page asks for an interstitial, but the controller's pacing gives none in the first
    // minute of a session.
    ASSERT_LT(engine::Time::time(), 60.f);
    EXPECT_FALSE(admanager::instance->advertShowing()) << "no interstitial turn yet";
    EXPECT_EQ(AdManager::instance->interstitialTurns(), 0);
    seconds(3.5f);  // the page's buttons come in
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Keys), 1) << "a first visit's key";

    // The store: rate the game for 2000 coins, and back.
    press("StoreButton");
    ASSERT_TRUE(waitForScene("StorePage", 3.f));
    seconds(1.f);
    press("Recommend");
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), 2000);
    back("StoreBack");
    ASSERT_TRUE(waitForScene("characterSelection", 3.f));
    seconds(3.f);

    // Buy the second runner (500): the buying press starts nothing, the next one plays.
    press("nextBtn");
    frames(1);
    ASSERT_EQ(characterSelTween::index, 1);
    press("playOrBuys");
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), 1500);
    seconds(1.f);
    ASSERT_EQ(scene(), "characterSelection");
    press("newplayBtn");
    ASSERT_TRUE(waitForScene("Game_Single_New", 8.f));
    EXPECT_EQ(characterSelTween::charSelected, "Player2");

    // The run: a first run teaches the four moves; then the runner dies at an obstacle.
    seconds(1.f);
    ASSERT_TRUE(PlyerMStright::playerStraight);
    bool died = false;
    const int hints = playUntilTheResultPage(died);
    ASSERT_EQ(scene(), "TryAgain");
    EXPECT_TRUE(died);
    EXPECT_GE(hints, 1) << "the tutorial held the game at its first hint";
    EXPECT_EQ(engine::Time::timeScale(), 1.f) << "every hint's move was taken";

    // The result page, then home.
    seconds(2.f);
    ASSERT_TRUE(levelFail::mee);
    back("home");
    ASSERT_TRUE(waitForScene("Menu", 4.f));
    seconds(1.2f);
    auto* menu = engine::FindObjectOfType<MenuPage>();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->created());
    press("PlayButton");
    // (By keys: the home press loaded a scene before its release; the pointer is free again.)
    EXPECT_TRUE(waitForScene("characterSelection", 3.f)) << "the menu answers again";
}

INSTANTIATE_TEST_SUITE_P(Front, WholeLoop, ::testing::Values(By::Pointer, By::Keys),
                         [](const auto& info) {
                             return info.param == By::Pointer ? "ByPointer" : "ByKeys";
                         });

}  // namespace
