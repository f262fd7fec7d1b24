/*
 * Runs a race manager through small hand-built races and checks the state, scores and runners it
 * leaves behind. A finish enters checkIsGameEnd as a racer id and a position string; when the race
 * is Playing, it moves MyGameState to Finished and halts the registered runners. MyGameState and
 * isInRankingPage are class-level and outlive a test, so the fixture sets them before and after
 * each one. A test that needs a race under way therefore sets Playing by hand once makeManager has
 * started the manager.
 */
#include "RaceTestSupport.h"
#include "engine/core/Log.h"
#include "frontend/PopupManager.h"
#include "race/AddMultiScripts.h"
#include "race/PelkTest1.h"
#include "run/camera/SmoothFollowCs.h"

namespace {

using GameState = PelkMultiManager::GameState;
using racetest::RaceFixture;

class RaceManager : public RaceFixture {};

TEST_F(RaceManager, StartPublishesItselfAndCopiesTheRacerCount) {
    auto& manager = makeManager();
    EXPECT_EQ(PelkMultiManager::mee.get(), &manager);
    EXPECT_EQ(manager.storedRequiredPlayersNo, 4);
    EXPECT_EQ(engine::Screen::sleepTimeout(), engine::Screen::NeverSleep);
    // Taking the text from the iterator range makes the container's size count too, so a stray
    // zero byte at the end would fail the comparison.
    const std::string tag(manager.bytee.begin(), manager.bytee.end());
    EXPECT_EQ(tag, "Pelkgame");
}

TEST_F(RaceManager, FirstFinishEndsTheRaceForEveryRacer) {
    auto& manager = makeManager();
    auto& a = makeRunner(manager, "a");
    auto& b = makeRunner(manager, "b");
    PelkMultiManager::MyGameState = GameState::Playing;

    // Only the third number of the position string becomes the distance: "(0, 0, 120.5)" scores
    // 120.5 for b.
    manager.checkIsGameEnd("b", "(0, 0, 120.5)");
    EXPECT_EQ(PelkMultiManager::MyGameState, GameState::Finished);
    // Runner a has not finished, yet it is halted and idled just like the winner.
    for (auto* r : {&a, &b}) {
        EXPECT_TRUE(r->StopRun);
        EXPECT_TRUE(r->anim->GetBool("Idle"));
    }
    EXPECT_FLOAT_EQ(manager.GetRacerPosDistance("b"), 120.5f);
    // A recorded score of 0 would read the same, so mGotFinalScore is the place to ask whether a
    // racer has a score.
    EXPECT_FLOAT_EQ(manager.GetRacerPosDistance("a"), 0.f);  // no score recorded

    // A later racer's finish only records its score.
    manager.checkIsGameEnd("a", "(0, 0, 99)");
    EXPECT_FLOAT_EQ(manager.GetRacerPosDistance("a"), 99.f);
    EXPECT_EQ(PelkMultiManager::MyGameState, GameState::Finished);
}

TEST_F(RaceManager, DuplicateFinishChangesNothingAndWarns) {
    auto& manager = makeManager();
    PelkMultiManager::MyGameState = GameState::Playing;
    manager.checkIsGameEnd("a", "(0, 0, 50)");
    PelkMultiManager::MyGameState = GameState::Playing;  // would finish again if accepted

    // Capture begins after the first finish, so the warning found below must come from the
    // repeated call.
    engine::ScopedMemoryLog log;
    manager.checkIsGameEnd("a", "(0, 0, 75)");
    // The first score stands: 75 neither replaces 50 nor adds to it.
    EXPECT_FLOAT_EQ(manager.GetRacerPosDistance("a"), 50.f);
    EXPECT_EQ(PelkMultiManager::MyGameState, GameState::Playing);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "a"));
    EXPECT_EQ(manager.mGotFinalScore.size(), 1u);
}

TEST_F(RaceManager, FinishWhileSettingUpRecordsButStopsNobody) {
    auto& manager = makeManager();
    auto& runner = makeRunner(manager, "a");
    // The fixture leaves the state at SettingUp. The score is still taken, but ending the race and
    // halting the runners depend on Playing.
    manager.checkIsGameEnd("a", "(1, 2, 3)");
    EXPECT_EQ(PelkMultiManager::MyGameState, GameState::SettingUp);
    EXPECT_FALSE(runner.StopRun);
    EXPECT_FLOAT_EQ(manager.GetRacerPosDistance("a"), 3.f);
    EXPECT_TRUE(manager.mGotFinalScore.contains("a"));
}

TEST_F(RaceManager, EmptyRegistryFinishesAndReleasesNobody) {
    auto& manager = makeManager();
    PelkMultiManager::MyGameState = GameState::Playing;
    // This id was never registered. The race ends all the same, because the finish does not need a
    // matching entry in allPlayersDict.
    manager.checkIsGameEnd("ghost", "(0, 0, 1)");
    EXPECT_EQ(PelkMultiManager::MyGameState, GameState::Finished);
    manager.releaseAllRacers();  // nothing to release, nothing to crash
    EXPECT_TRUE(manager.allPlayersDict.empty());
}

TEST_F(RaceManager, UnreadableScoreRecordsNothingAndKeepsTheRaceRunning) {
    auto& manager = makeManager();
    auto& runner = makeRunner(manager, "a");
    PelkMultiManager::MyGameState = GameState::Playing;
    // Two numbers instead of three cannot be read as a position. The call has to give up before it
    // touches the state, the runners or the scores.
    manager.checkIsGameEnd("a", "(1, 2)");
    EXPECT_EQ(PelkMultiManager::MyGameState, GameState::Playing);
    EXPECT_FALSE(runner.StopRun);
    // An entry left here would make the duplicate rule refuse the good score that follows.
    EXPECT_FALSE(manager.mGotFinalScore.contains("a"));
    // The racer can still finish with a good score.
    manager.checkIsGameEnd("a", "(1, 2, 3)");
    EXPECT_EQ(PelkMultiManager::MyGameState, GameState::Finished);
}

TEST_F(RaceManager, CountdownReleaseStartsEveryRacer) {
    auto& manager = makeManager();
    auto& a = makeRunner(manager, "a");
    // makeRunner hands out a runner that is free to move, so the halted, idling pose before a
    // countdown is set by hand.
    a.StopRun = true;
    a.anim->SetBool("Idle", true);
    manager.releaseAllRacers();
    EXPECT_FALSE(a.StopRun);
    EXPECT_FALSE(a.anim->GetBool("Idle"));
}

TEST_F(RaceManager, SceneMovesSetTheStateAndTheModeFlag) {
    auto& manager = makeManager();
    // Both flags start opposite to what gotoInGame must leave, so the checks cannot pass on
    // untouched values.
    MenuPage::isSinglePlayer = true;
    PelkMultiManager::isInRankingPage = true;
    manager.gotoInGame(true);
    EXPECT_FALSE(MenuPage::isSinglePlayer);
    EXPECT_FALSE(PelkMultiManager::isInRankingPage);
    EXPECT_EQ(PelkMultiManager::MyGameState, GameState::Playing);

    // gotoGameMode has to reach SettingUp from each of these states. The two flags are raised
    // again on every pass because the previous call cleared them.
    for (GameState from :
         {GameState::Playing, GameState::Finished, GameState::Aborted, GameState::InRankingPage}) {
        PelkMultiManager::MyGameState = from;
        PelkMultiManager::fromInvitation = true;
        manager.gameReady = true;
        // No popup overlay exists in this test, so the move must also work without one.
        manager.gotoGameMode();
        EXPECT_EQ(PelkMultiManager::MyGameState, GameState::SettingUp);
        EXPECT_FALSE(PelkMultiManager::fromInvitation);
        EXPECT_FALSE(manager.gameReady);
    }
}

TEST_F(RaceManager, GotoGameModeLoadsTheGameModePageAndShowsTheOverlay) {
    auto* overlayObj = engine::GameObject::Create("Popups");
    auto* spinner = engine::GameObject::Create("loadingscreen");
    auto* board = engine::GameObject::Create("blurBoard");
    auto* popups = overlayObj->AddComponent<PopupManager>();
    popups->loadingscreen = spinner;
    popups->blurBoard = board;
    auto& manager = makeManager();
    // Without this the scene load would destroy the manager, and the allPagesStart call at the end
    // would go through a dangling reference.
    engine::DontDestroyOnLoad(&manager.gameObject());  // the race manager's object outlives pages
    ASSERT_EQ(PopupManager::mee.get(), popups);
    // The board must start hidden, otherwise finding it active after gotoGameMode would prove
    // nothing.
    EXPECT_FALSE(board->activeSelf());

    manager.gotoGameMode();
    EXPECT_TRUE(popups->needAnim);
    EXPECT_TRUE(board->activeSelf());
    EXPECT_TRUE(spinner->activeSelf());
    const engine::Quaternion before = spinner->transform().rotation();
    // The load completes over later frames, not inside the call. The limit of ten turns a load
    // that never happens into a failed name check instead of an endless loop.
    for (int i = 0; i < 10 && engine::SceneManager::GetActiveScene().name != "selectYourGameMode";
         ++i)
        eng.RunFrame(1.f / 60.f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, "selectYourGameMode");
    EXPECT_TRUE(PelkMultiManager::mee);
    EXPECT_TRUE(board->activeSelf()) << "the overlay survives the load it covers";
    EXPECT_NE(spinner->transform().rotation(), before) << "and keeps spinning";

    // The overlay stays up after the new scene is active; this call is what takes it down.
    manager.allPagesStart();
    EXPECT_FALSE(popups->needAnim);
    EXPECT_FALSE(board->activeSelf());
}

TEST_F(RaceManager, RestartClearsTheRaceCollections) {
    auto& manager = makeManager();
    makeRunner(manager, "a");
    manager.checkIsGameEnd("a", "(0, 0, 5)");
    // The runner, the finish and this direct write put an entry in the registry, the final scores
    // and the ranks, so finding them empty afterwards means they were cleared.
    manager.allRanks["a"] = 1;
    PelkMultiManager::isInRankingPage = true;
    manager.restartSameMatchClick2();
    EXPECT_TRUE(manager.allPlayersDict.empty());
    EXPECT_TRUE(manager.mRacerScore.empty());
    EXPECT_TRUE(manager.mGotFinalScore.empty());
    EXPECT_TRUE(manager.allRanks.empty());
    EXPECT_FALSE(PelkMultiManager::isInRankingPage);
}

TEST_F(RaceManager, CharacterNamesAreStoredAndStartTheRace) {
    auto& manager = makeManager();
    // One name is enough to reach Playing, and both ready checks then answer true although no
    // runner is registered.
    EXPECT_TRUE(manager.addCharNames("p2", "Player4"));
    EXPECT_EQ(manager.allPlayersCharNamesDict.at("p2"), "Player4");
    EXPECT_EQ(PelkMultiManager::MyGameState, GameState::Playing);
    EXPECT_TRUE(manager.checkIsAllReady());
    EXPECT_TRUE(manager.checkIsAllCharNamesAreReady());
}

TEST_F(RaceManager, PodiumPlacesTheRacerOfARankAndIgnoresOthers) {
    auto& manager = makeManager();
    auto& runner = makeRunner(manager, "a");
    auto* cameraObj = engine::GameObject::Create("Main Camera");
    auto* camera = cameraObj->AddComponent<SmoothFollowCs>();
    for (float x : {1.f, 2.f, 3.f}) {
        auto* place = engine::GameObject::Create("rank");
        place->transform().setPosition({x, 0, 500});
        camera->rankspos.push_back(place);
    }
    // The podium places are reached through this class-level pointer. It is set by hand here and
    // reset at the end, so that no later test finds this camera.
    SmoothFollowCs::mee = camera;

    // Ranks count from 1 and there are three places, so 0 and 4 lie just outside either end.
    for (int rank : {0, 4, -1}) {
        manager.changePosBasedOnRank(rank, "a");
        EXPECT_EQ(runner.transform().position(), engine::Vec3::zero) << "rank " << rank;
    }
    // A refused rank must leave the mute flag alone as well as the position.
    EXPECT_FALSE(mute::mute1);
    manager.changePosBasedOnRank(2, "a");
    // Rank 2 takes rankspos[1], at (2, 0, 500), and the root stands one unit above it.
    EXPECT_EQ(runner.transform().position(), (engine::Vector3{2, 1, 500}));
    // The body is a child of the root and would have followed it up to y 1, so it has to be put on
    // the place itself after the root has moved.
    EXPECT_EQ(runner.myplayer->transform().position(), (engine::Vector3{2, 0, 500}));
    EXPECT_TRUE(mute::mute1);
    SmoothFollowCs::mee.reset();
}

TEST_F(RaceManager, AddMultiScriptsAttachesAManager) {
    auto* obj = engine::GameObject::Create("MultiScripts");
    auto* adder = obj->AddComponent<AddMultiScripts>();
    EXPECT_EQ(obj->GetComponent<PelkMultiManager>(), nullptr);
    // The method is found by its text name, so renaming it breaks such callers without a compile
    // error.
    EXPECT_TRUE(adder->CallByName("addScriptss"));
    EXPECT_NE(obj->GetComponent<PelkMultiManager>(), nullptr);
}

}  // namespace

namespace {

TEST_F(RaceManager, NativeSideReportsTheMailByMethodName) {
    auto* obj = engine::GameObject::Create("PelkTest1");
    auto* receiver = obj->AddComponent<PelkTest1>();
    receiver->Invoke("canshowNowfun", 5.f);
    // One frame is far shorter than the five-second delay, so the call is gone because it was
    // cancelled, not because it ran.
    eng.RunFrame(1.f / 60.f);  // Start cancels the pending call
    EXPECT_FALSE(receiver->IsInvoking("canshowNowfun"));

    engine::ScopedMemoryLog log;
    // The receiver is looked up by method name and takes one string, so both the name and the
    // parameter type are part of the contract.
    obj->SendMessage("fromJavaCall", std::string("runner@example.com"));
    EXPECT_EQ(PelkTest1::MyMailID, "runner@example.com");
    EXPECT_FALSE(log->Contains("runner@example.com")) << "the address stays out of the log";
    // The fixture does not reset this class-level field, so the test empties it itself.
    PelkTest1::MyMailID.clear();
}

}  // namespace
