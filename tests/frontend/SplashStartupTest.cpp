// The splash video at start-up: the menu loads behind it, its creation steps and its tap lock wait
// for the video's end, and the press that skips the video never reaches the menu. (The suite runs
// headless, where the splash skips itself: these cases start it again on a small test video.)
#include "frontend/MenuPage.h"
#include "promo/AdManager.h"
#include "tests/frontend/SplashTestSupport.h"

namespace {

using frontendtest::FrontendFixture;

class SplashStartup : public FrontendFixture {
  protected:
    engine::VideoPlayer* bootWithSplash() {
        engine::VideoPlayer* player = frontendtest::BootWithSplash(eng, folder_.path());
        EXPECT_NE(player, nullptr);
        return player;
    }
    bool splashShowing() const { return AdManager::instance->splashShowing(); }
};

TEST_F(SplashStartup, TheMenuLoadsBehindTheVideoAndWaitsForItsEnd) {
    engine::VideoPlayer* player = bootWithSplash();
    ASSERT_TRUE(waitForScene("Menu", 1.f)) << "the menu loaded while the video plays";
    LaunchPopupHadItsTurn();
    EXPECT_TRUE(splashShowing());
    EXPECT_TRUE(player->isPlaying());
    auto* menu = engine::FindObjectOfType<MenuPage>();
    ASSERT_NE(menu, nullptr);
    EXPECT_FALSE(menu->created()) << "the creation steps wait for the video";
    seconds(2.2f);
    EXPECT_EQ(player->endReason(), engine::VideoPlayer::End::Finished);
    EXPECT_FALSE(splashShowing());
    EXPECT_TRUE(menu->created());
    seconds(0.5f);
    tap("PlayButton");
    seconds(1.5f);
    EXPECT_EQ(scene(), "Menu") << "the tap lock runs from the video's end";
    tap("PlayButton");
    EXPECT_TRUE(waitForScene("characterSelection"));
}

TEST_F(SplashStartup, ThePressThatSkipsTheVideoNeverReachesTheMenu) {
    engine::VideoPlayer* player = bootWithSplash();
    ASSERT_TRUE(waitForScene("Menu", 1.f));
    LaunchPopupHadItsTurn();
    // Wait until the menu's tap lock would have passed had it started with the scene.
    seconds(1.2f);
    ASSERT_TRUE(splashShowing());
    tap("PlayButton");
    EXPECT_EQ(player->endReason(), engine::VideoPlayer::End::Skipped);
    EXPECT_FALSE(splashShowing());
    seconds(1.5f);
    EXPECT_EQ(scene(), "Menu") << "the skipping press played nothing";
    EXPECT_FALSE(MenuPage::showSettings);
    tap("PlayButton");
    EXPECT_TRUE(waitForScene("characterSelection"));
}

TEST_F(SplashStartup, KeysSkipTooAndTheMenuTakesKeysAfterItsLock) {
    engine::VideoPlayer* player = bootWithSplash();
    ASSERT_TRUE(waitForScene("Menu", 1.f));
    // The launch popup had its turn: the menu takes the keys with no modal popup over it.
    LaunchPopupHadItsTurn();
    key(engine::KeyCode::Return);  // the pad's A arrives as Enter
    EXPECT_EQ(player->endReason(), engine::VideoPlayer::End::Skipped);
    seconds(1.5f);
    EXPECT_EQ(scene(), "Menu");
    ASSERT_TRUE(focusOn("PlayButton"));
    key(engine::KeyCode::Return);
    EXPECT_TRUE(waitForScene("characterSelection"));
}

}  // namespace
