// The run loop through real scene loads: the HUD's revive offer, its keys price and video
// revives, the pause screen, the tutorial freeze, and the result page paying the run out.
#include <string>

#include <gtest/gtest.h>

#include "bots/Autoplay.h"
#include "bots/RunReport.h"
#include "engine/core/Input.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Window.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/Text.h"
#include "frontend/SoundManager.h"
#include "frontend/mute.h"
#include "missions/levelFail.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "promo/AdManager.h"
#include "promo/HouseAdvertPlayer.h"
#include "promo/ToastOverlay.h"
#include "promo/admanager.h"
#include "run/Gui_PlayArea.h"
#include "run/HelpController.h"
#include "run/HelpTriggerScript.h"
#include "run/camera/SmoothFollowCs.h"
#include "run/pauseScreen.h"
#include "run/runner/PlyerMStright.h"
#include "scenes/Scenes.h"
#include "tests/frontend/ServiceTestSupport.h"

namespace {

using platform::PlayerPrefs;

class RunLoop : public servicetest::ServiceFixture {
  protected:
    explicit RunLoop(bool adverts = true)
        : ServiceFixture(platform::Settings(nlohmann::json{{"adverts.enabled", adverts}})) {
        scenes::RegisterAll(eng_);
    }
    // A returning player (the tutorial done) with `keys` keys, in a fresh run.
    void StartRun(int keys, bool tutorialDone = true) {
        if (tutorialDone) PrefsX::SetBool(GameEnums::canShowHelp, false);
        PlayerPrefs::SetInt(GameEnums::Keys, keys);
        eng_.LoadSceneNow("Game_Single_New");
        Seconds(1.5f);
        ASSERT_TRUE(runner());
        ASSERT_TRUE(hud());
    }
    static PlyerMStright* runner() { return PlyerMStright::playerStraight.get(); }
    static Gui_PlayArea* hud() { return Gui_PlayArea::gui.get(); }
    static std::string Scene() { return engine::SceneManager::GetActiveScene().name; }
    // A death, and the frame in which the HUD shows its offer.
    void Die() {
        runner()->Fall();
        Frames(2);
    }
    void ReviveAndRun() {
        Seconds(5.f);  // "Wait", 3, 2, 1, GO
        ASSERT_FALSE(runner()->StopRun);
    }
};

TEST_F(RunLoop, KeysReviveCostsOneThenTwoAndTooFewKeysShowTheToast) {
    StartRun(3);
    struct Step {
        int price;     // shown on the offer
        int keysLeft;  // after the press
        bool revived;
        const char* toast;
    } const steps[] = {{1, 2, true, ""}, {2, 0, true, ""}, {2, 0, false, "Required 2 keys"}};
    for (const Step& s : steps) {
        SCOPED_TRACE(s.price);
        Die();
        ASSERT_TRUE(hud()->LifesPop->activeSelf());
        EXPECT_EQ(hud()->Needkeystxt->GetComponent<engine::Text>()->text, std::to_string(s.price));
        if (!s.revived) PlayerPrefs::SetInt(GameEnums::Keys, 1);
        hud()->OnButton("savemeFunBtn");
        Seconds(0.6f);
        EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Keys), s.revived ? s.keysLeft : 1);
        EXPECT_EQ(promo::ToastOverlay::Instance()->showing(), s.toast);
        if (s.revived) ReviveAndRun();
    }
    // The offer came back and its countdown goes on to the result page.
    EXPECT_TRUE(hud()->LifesPop->activeSelf());
    Seconds(6.f);
    EXPECT_EQ(Scene(), "TryAgain");
    EXPECT_EQ(levelFail::paidRuns.back().run.keysRevives, 2);
}

TEST_F(RunLoop, AfterThreeVideoRevivesTheNextDeathGoesStraightToTheResultPage) {
    StartRun(0);
    for (int video = 1; video <= 3; ++video) {
        SCOPED_TRACE(video);
        Die();
        ASSERT_TRUE(hud()->videoButton->activeSelf());
        hud()->OnButton("wachVideoKeys");
        EXPECT_TRUE(admanager::instance->advertShowing());
        Seconds(5.2f);  // the clip plays to its end: the reward
        EXPECT_EQ(hud()->saveMeLimit, video);
        ReviveAndRun();
    }
    runner()->Fall();
    Frames(3);
    EXPECT_EQ(Scene(), "TryAgain");
    EXPECT_EQ(levelFail::paidRuns.back().run.videoRevives, 3);
}

TEST_F(RunLoop, AKeysReviveInTheLastSecondWinsAndOneAfterItIsLost) {
    for (float pressAt : {5.3f, 5.6f}) {  // the sixth step comes 6 s after the death
        SCOPED_TRACE(pressAt);
        StartRun(5);
        Die();
        Seconds(pressAt);
        hud()->OnButton("savemeFunBtn");  // lands 0.5 s later
        Seconds(1.2f);
        const bool won = pressAt + 0.5f < 6.f;
        EXPECT_EQ(Scene(), won ? "Game_Single_New" : "TryAgain");
        EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Keys), won ? 4 : 5);
    }
}

TEST_F(RunLoop, TheCountdownShowsFourToZeroAndThePagePaysTheRunOut) {
    StartRun(0);
    PlayerPrefs::SetInt(GameEnums::Coins, 120);
    hud()->Coins = 35;
    Die();
    std::string shown;
    for (int i = 0; i < 5; ++i) {
        Seconds(1.f);
        shown += hud()->keysTimeTxt->GetComponent<engine::Text>()->text;
    }
    EXPECT_EQ(shown, "43210");
    const int distance = SmoothFollowCs::distanceTraveled;
    Seconds(1.1f);
    ASSERT_EQ(Scene(), "TryAgain");
    Frames(2);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Coins), 155);
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Distance), distance);
    EXPECT_EQ(levelFail::mee->Coins->GetComponent<engine::TextMesh>()->text, "155");
    EXPECT_TRUE(PlyerMStright::gototry);
}

TEST_F(RunLoop, ThePauseButtonHidesWhileTheTutorialHoldsTheGame) {
    StartRun(0, /*tutorialDone=*/false);
    ASSERT_TRUE(HelpController::isHelpOn);
    EXPECT_FALSE(hud()->pauseButtonShown());  // the tutorial is on
    for (int i = 0; i < 300 && !HelpController::frozenAtHint(); ++i) Frames(1);
    ASSERT_TRUE(HelpTriggerScript::showRightHelp);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.f);
    EXPECT_FALSE(hud()->pauseButtonShown());
    // Another swipe is ignored; the hint's swipe goes on.
    for (auto dir : {engine::SwipeDirection::Left, engine::SwipeDirection::Right}) {
        eng_.input().QueueSwipe(dir, {1280, 720});
        Frames(12);
        EXPECT_EQ(engine::Time::timeScale(), dir == engine::SwipeDirection::Left ? 0.f : 1.f);
    }
    EXPECT_FALSE(HelpController::canShowRight);
    EXPECT_EQ(runner()->currentIndex, 2);
}

TEST_F(RunLoop, AfterAResumeOrRestartTheSoundFollowsTheStoredMuteSetting) {
    for (const char* button : {"closebutton", "reset"}) {
        for (bool muted : {true, false}) {
            SCOPED_TRACE(testing::Message() << button << (muted ? " muted" : " unmuted"));
            PlayerPrefs::SetString(GameEnums::isMuted, muted ? "True" : "False");
            StartRun(0);
            SoundManager::Instance()->PlayAudioClip(Clip("e", 60.f), 0.6f);
            hud()->PauseGame();
            auto* pause = hud()->pauseBg->GetComponent<pauseScreen>();
            EXPECT_TRUE(SoundManager::Instance()->IsMute());  // paused: silent
            pause->OnButton(button);
            Frames(3);
            if (std::string(button) == "reset") {
                // The restart shows an interstitial (the first one: they keep 90 s apart), which
                // holds time until it closes.
                EXPECT_EQ(admanager::instance->advertShowing(), muted);
                Seconds(2.2f);
                EXPECT_FALSE(admanager::instance->advertShowing());
            }
            EXPECT_EQ(SoundManager::Instance()->IsMute(), muted);
            EXPECT_EQ(mute::mute1, muted);
            EXPECT_FALSE(Gui_PlayArea::gamePause);
            EXPECT_GT(engine::Time::timeScale(), 0.f);
        }
    }
}

// The player's way through a run by pointer presses: the pause button, "Continue", a death, the
// countdown running out, the result page with the run's distance, the best and the coin total.
TEST_F(RunLoop, AScriptedRunPausesContinuesDiesAndLandsOnTheResultPage) {
    PlayerPrefs::SetInt(GameEnums::Coins, 50);
    PlayerPrefs::SetInt(GameEnums::Distance, 5000);
    StartRun(0);
    const engine::Rect b = hud()->pauseButtonRect();  // GUI space: y down
    const float h = static_cast<float>(engine::Screen::height());
    const engine::Vector2 pauseAt{b.x + b.width / 2, h - (b.y + b.height / 2)};
    auto tap = [this](engine::Vector2 at) {
        eng_.SetInputHook([at](engine::InputState& in) { in.PointerDown(at); });
        Frames(1);
        eng_.SetInputHook([at](engine::InputState& in) { in.PointerUp(at); });
        Frames(1);
        eng_.SetInputHook({});
    };
    tap(pauseAt);
    ASSERT_TRUE(Gui_PlayArea::gamePause);
    EXPECT_TRUE(hud()->pauseBg->activeSelf());
    const float z = runner()->transform().position().z;
    Seconds(1.f);
    EXPECT_FLOAT_EQ(runner()->transform().position().z, z);  // time stands still
    // "Continue" sits 40 reference pixels above the middle of a 1280 x 720 canvas.
    const float scale = h / 720.f;
    tap({engine::Screen::width() / 2.f, h / 2 + 40.f * scale});
    EXPECT_FALSE(Gui_PlayArea::gamePause);
    EXPECT_FALSE(hud()->pauseBg->activeSelf());
    Seconds(0.5f);
    EXPECT_GT(runner()->transform().position().z, z + 5.f);
    hud()->Coins = 12;
    runner()->Fall();
    Seconds(6.5f);
    ASSERT_EQ(Scene(), "TryAgain");
    const int distance = levelFail::paidRuns.back().run.distance;
    Frames(2);
    auto text = [](const engine::Ref<engine::GameObject>& o) {
        return o->GetComponent<engine::TextMesh>()->text;
    };
    EXPECT_EQ(text(levelFail::mee->Distance), std::to_string(std::max(distance, 10)));
    EXPECT_EQ(text(levelFail::mee->highTxt), "5000");
    EXPECT_EQ(text(levelFail::mee->Coins), "62");
}

// A long headless session on one data dir: run after run, every payout reaches the store.
TEST_F(RunLoop, ATwentyMinuteAutoplaySessionBanksEveryRun) {
    auto bot = bots::InstallAutoplay(eng_);
    eng_.LoadSceneNow("Game_Single_New");
    Frames(20 * 60 * 60);
    nlohmann::json report;
    bots::FillRunReport(report, bot.get());
    ASSERT_TRUE(report.contains("runs"));
    EXPECT_GE(report["runs"].size(), 2u);
    EXPECT_GE(bot->stats().replays, 2);
    EXPECT_EQ(report["payoutTotal"].get<long long>(), PlayerPrefs::GetInt(GameEnums::Coins));
    EXPECT_FALSE(HelpController::isHelpOn);  // the tutorial ran and ended
    for (const auto& run : report["runs"])
        EXPECT_EQ(run["payout"].get<int>(), run["coins"].get<int>());
}

}  // namespace

// The start popup opens at a keyless player's first run of the app, holding the runner; a
// finished "rewardKey" video pays one key, once, through the controller's rewarded path (the
// double-coins kind); an early close pays nothing; either way the popup closes a second later.
TEST_F(RunLoop, TheStartPopupOffersAKeyOncePerAppRunAndItsVideoPaysOnce) {
    auto* obj = engine::GameObject::Create("AdManager");
    engine::DontDestroyOnLoad(obj);  // as the first scene keeps it
    AdManager* ads = obj->AddComponent<AdManager>();
    ads->IsMenuLoaded = true;
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");

    StartRun(2);  // keys in hand: no offer, and none spent on it
    EXPECT_FALSE(hud()->StartKeysPop->activeSelf());
    EXPECT_FALSE(ads->StartKeysOffered);

    StartRun(0);
    ASSERT_TRUE(hud()->StartKeysPop->activeSelf());
    EXPECT_TRUE(Gui_PlayArea::gamePause);
    const float z = runner()->myplayer->transform().position().z;
    Seconds(1.f);
    EXPECT_NEAR(runner()->myplayer->transform().position().z, z, 0.05f) << "the runner waits";

    hud()->OnButton("rewardKey");
    ASSERT_EQ(admanager::instance->player()->showing(), promo::HouseAdvertPlayer::Kind::Rewarded);
    EXPECT_EQ(ads->VideoRewardType, AdManager::RewardType::DoubleCoins);
    hud()->OnButton("rewardKey");  // a second press while the video plays asks for nothing more
    Seconds(5.2f);                 // played to its end
    ASSERT_FALSE(admanager::instance->advertShowing());
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Keys), 1);
    EXPECT_EQ(promo::ToastOverlay::Instance()->showing(), "1 key added");
    EXPECT_TRUE(hud()->StartKeysPop->activeSelf()) << "closed a second after the video";
    Seconds(1.1f);
    EXPECT_FALSE(hud()->StartKeysPop->activeSelf());
    EXPECT_FALSE(Gui_PlayArea::gamePause);
    EXPECT_FALSE(static_cast<bool>(ads->RewardSuccessEvent));
    Seconds(1.f);
    EXPECT_GT(runner()->myplayer->transform().position().z, z + 1.f) << "the run goes on";
    hud()->OnButton("rewardKey");  // the popup is gone: nothing
    EXPECT_FALSE(admanager::instance->advertShowing());
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Keys), 1);

    // Once per app run: the next keyless run starts at once.
    StartRun(0);
    EXPECT_FALSE(hud()->StartKeysPop->activeSelf());
    EXPECT_FALSE(Gui_PlayArea::gamePause);

    // Opened again, the video closed early: no key, the popup still closes.
    hud()->OpenStartKeysPop();
    hud()->OnButton("rewardKey");
    ASSERT_TRUE(admanager::instance->player()->Close());
    Seconds(1.1f);
    EXPECT_FALSE(hud()->StartKeysPop->activeSelf());
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::Keys), 0);

    // "No thanks" closes it at once.
    hud()->OpenStartKeysPop();
    hud()->OnButton("closeStartPop");
    EXPECT_FALSE(hud()->StartKeysPop->activeSelf());
    EXPECT_FALSE(Gui_PlayArea::gamePause);
}

// The revive offer and the level page report themselves to the controller.
TEST_F(RunLoop, TheReviveOfferReportsPreLfOncePerDeathAndTheLevelPageItsVisit) {
    auto* obj = engine::GameObject::Create("AdManager");
    engine::DontDestroyOnLoad(obj);
    AdManager* ads = obj->AddComponent<AdManager>();
    ads->IsMenuLoaded = true;
    PlayerPrefs::SetString("IsGotWelcomeGift", "true");
    StartRun(0);
    EXPECT_EQ(ads->reportsOf(AdManager::PageType::PreLF), 0);
    Die();
    Seconds(2.f);  // the offer stays up, counting down
    EXPECT_EQ(ads->reportsOf(AdManager::PageType::PreLF), 1);
    EXPECT_EQ(ads->lastReport().page, AdManager::PageType::PreLF);
    eng_.LoadSceneNow("LevelSelection");
    Frames(2);
    EXPECT_EQ(ads->reportsOf(AdManager::PageType::LvlSelection), 1);
    EXPECT_EQ(ads->CurrentPageName, "LevelSelection");
}
