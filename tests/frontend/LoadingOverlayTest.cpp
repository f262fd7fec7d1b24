/*
 * Drives the overlay, fade and loading-bar code through real scene loads in a headless engine and
 * checks what a player would see at set times. The fixture registers the game's scenes plus two
 * tiny ones, and the tests load scenes, step frames or seconds, then read state from the
 * components and their static instances. Several objects must outlive a scene change, so the tests
 * compare instance pointers and counts as well as visibility.
 */
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/tween/Tween.h"
#include "frontend/BGSoundManager.h"
#include "frontend/Loading.h"
#include "frontend/MenuBgSound.h"
#include "frontend/PopupManager.h"
#include "frontend/ScreenFade.h"
#include "frontend/SoundManager.h"
#include "frontend/loadingPanel.h"
#include "frontend/mute.h"
#include "frontend/screenTransition.h"
#include "frontend/starLoader.h"
#include "platform/PlayerPrefs.h"
#include "promo/admanager.h"
#include "scenes/Scenes.h"
#include "tests/frontend/ServiceTestSupport.h"

namespace {

using servicetest::ServiceFixture;

// A page that hides the overlay when it is created, as every arriving page does.
class ArrivingPage : public engine::Behaviour {
  public:
    // Runs as the object is created, so the overlay is already hidden when the frame that loads
    // this page ends. The check covers a page built while no overlay exists.
    void Awake() override {
        if (PopupManager::mee) PopupManager::mee->hideAllPopups();
    }
};

// Adds a scene that leaves the overlay alone and one that hides it, so a test can tell surviving a
// load apart from being dismissed by the new page.
class LoadingOverlay : public ServiceFixture {
  protected:
    LoadingOverlay() {
        scenes::RegisterAll(eng_);
        eng_.scenes().Register("Plain", 40, [] { engine::GameObject::Create("Nothing"); });
        eng_.scenes().Register("Arriving", 41, [] {
            engine::GameObject::Create("Page")->AddComponent<ArrivingPage>();
        });
    }
    // Needs a live overlay: load a scene and run a frame before calling it.
    static float SpinnerAngle() {
        return PopupManager::mee->loadingscreen->transform().localEulerAngles().z;
    }
};

TEST_F(LoadingOverlay, EveryLongLivedServiceExistsOnceAfterManyLoads) {
    for (const char* scene : {"Start", "Menu", "Plain", "LoadingScene", "SM3DLevel-1Change",
                              "characterSelection", "TryAgain", "Arriving"}) {
        eng_.LoadSceneNow(scene);
        Frames(2);
    }
    EXPECT_EQ(engine::FindObjectsOfType<SoundManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<BGSoundManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<MenuBgSound>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<PopupManager>().size(), 1u);
    EXPECT_EQ(engine::FindObjectsOfType<admanager>().size(), 1u);
    ASSERT_TRUE(PopupManager::mee);
    EXPECT_TRUE(MenuBgSound::mee);
    EXPECT_EQ(admanager::instance.get(), engine::FindObjectOfType<admanager>());
}

TEST_F(LoadingOverlay, SpinsThroughALoadAndTheNextPageHidesIt) {
    eng_.LoadSceneNow("Plain");
    Frames(2);
    PopupManager* overlay = PopupManager::mee.get();
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->loadingscreen->activeSelf());  // hidden when it first ran

    overlay->showLoadingAnim();
    const float before = SpinnerAngle();
    Frames(5);
    // Adding 360 before the remainder keeps the difference positive across the wrap: from 350 to 5
    // gives -345 + 360 = 15. A spin the other way would give 345 and fail.
    EXPECT_NEAR(std::fmod(SpinnerAngle() - before + 360.f, 360.f), 15.f, 0.01f);  // 3 a pass
    engine::SceneManager::LoadScene("Plain");
    Frames(1);  // loaded at the end of that frame; the overlay survived it
    ASSERT_EQ(PopupManager::mee.get(), overlay);
    EXPECT_TRUE(overlay->needAnim);
    EXPECT_TRUE(overlay->blurBoardShown());
    EXPECT_TRUE(overlay->loadingscreen->activeInHierarchy());

    engine::SceneManager::LoadScene("Arriving");
    Frames(1);
    EXPECT_FALSE(overlay->needAnim);
    EXPECT_FALSE(overlay->blurBoardShown());
    EXPECT_FALSE(overlay->loadingscreen->activeSelf());
    const float stopped = SpinnerAngle();
    Frames(3);
    // Equal angles three frames later show that hiding stops the rotation itself, not just the
    // drawing.
    EXPECT_FLOAT_EQ(SpinnerAngle(), stopped);
}

TEST_F(LoadingOverlay, HidingWhatIsHiddenLeavesItHiddenAndSaysSo) {
    eng_.LoadSceneNow("Plain");
    Frames(1);
    // Emptied so that both messages must come from the call below, not from the frame before.
    log_->Clear();
    PopupManager::mee->hideAllPopups();
    EXPECT_TRUE(log_->Contains("hide loadd..."));
    EXPECT_TRUE(log_->Contains("end loadd..."));
    EXPECT_FALSE(PopupManager::mee->blurBoardShown());
    EXPECT_FALSE(PopupManager::mee->loadingscreen->activeSelf());
}

TEST_F(LoadingOverlay, TheLoadingSceneLoadsItsTargetOnlyWhenItExists) {
    struct Case {
        const char* target;
        const char* landsOn;
    } const cases[] = {{"Plain", "Plain"}, {"", "LoadingScene"}, {"NoSuchPage", "LoadingScene"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        // Set before the load because the loading scene takes its target from this static; a
        // target that cannot be loaded leaves that scene active.
        Loading::levelName = c.target;
        eng_.LoadSceneNow("LoadingScene");
        Frames(3);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name, c.landsOn);
    }
}

TEST_F(LoadingOverlay, AFadeCoversTheLoadOnceAndIgnoresRequestsWhileItRuns) {
    eng_.LoadSceneNow("Plain");
    engine::GameObject::Create("Transition")->AddComponent<screenTransition>();
    Frames(1);
    frontend::ScreenFade* fade = frontend::ScreenFade::Instance();
    ASSERT_EQ(fade->phase(), frontend::ScreenFade::Phase::Out);
    // Half cover after half a second means a one-second fade out, so the next wait ends at 1.05 s,
    // just past the change.
    Seconds(0.5f);
    EXPECT_NEAR(fade->alpha(), 0.5f, 0.05f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "Plain");
    Seconds(0.55f);  // full cover: the scene changed underneath
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "SM3DLevel-1Change");
    EXPECT_EQ(fade->phase(), frontend::ScreenFade::Phase::In);
    EXPECT_FALSE(fade->ChangeScene("Plain", 1, 1, {0, 0, 0, 1}));  // busy: ignored
    Seconds(1.05f);
    EXPECT_EQ(fade->phase(), frontend::ScreenFade::Phase::Idle);
    EXPECT_FLOAT_EQ(fade->alpha(), 0.f);
    // Still the first target, so the refused request was dropped and not queued for later.
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "SM3DLevel-1Change");
    EXPECT_EQ(engine::FindObjectsOfType<frontend::ScreenFade>().size(), 1u);
}

TEST_F(LoadingOverlay, TheLoadingBarShrinksOverFiveSecondsAfterReadingTheMuteText) {
    platform::PlayerPrefs::SetString("isMuted", "True");
    eng_.LoadSceneNow("Plain");
    engine::GameObject* bar = engine::GameObject::Create("Bar");
    auto* loader = engine::GameObject::Create("Loader")->AddComponent<starLoader>();
    // Assigned before the first frame, so the loader has its bar when it starts updating.
    loader->loadingBar = bar;
    Frames(1);
    EXPECT_TRUE(mute::mute1);
    Seconds(2.5f);
    EXPECT_NEAR(bar->transform().localScale().x, 0.5f, 0.02f);
    EXPECT_FLOAT_EQ(bar->transform().localScale().y, 1.f);
    // About 5.1 s in total: an unclamped 1 - 5.1 / 5 would give -0.02, so an exact zero shows the
    // scale stops there.
    Seconds(2.6f);
    EXPECT_FLOAT_EQ(bar->transform().localScale().x, 0.f);
}

}  // namespace
