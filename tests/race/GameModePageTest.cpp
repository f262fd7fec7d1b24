// The game-mode page end to end: its scene, its 3D buttons picked by ray, and the sign-in hook.
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "frontend/Loading.h"
#include "frontend/MenuPage.h"
#include "frontend/PopupManager.h"
#include "missions/missionsScript.h"
#include "race/GSConfig.h"
#include "race/MultiSetup.h"
#include "race/PelkMultiManager.h"
#include "scenes/race/GameModeScene.h"

namespace {

constexpr float kFrame = 1.f / 60.f;

class GameModePage : public ::testing::Test {
  protected:
    GameModePage() {
        // The buttons are picked by casting a ray, which needs the physics world in place before
        // the scene is loaded.
        eng.AddSubsystem<engine::PhysicsWorld>();
        scenes::RegisterGameModeScene(eng.scenes());
        int index = 30;
        for (const char* page : {"Menu", "characterSelection", "Other"})
            eng.scenes().Register(page, index++, [] {});
        // Unlike the other targets this one holds a working Loading component, because the way
        // back to the menu runs through it.
        eng.scenes().Register("LoadingScene", index++, [] {
            engine::GameObject::Create("Loading")->AddComponent<Loading>();
        });
        MenuPage::isSinglePlayer = false;
        missionsScript::missionsEnabled = true;
        GSConfig::isSignG = false;
        Loading::levelName.clear();
        eng.SetInputHook([this](engine::InputState& in) {
            // The exchange empties pending before the call, so each queued input reaches exactly
            // one frame.
            if (pending) std::exchange(pending, nullptr)(in);
        });
        eng.LoadSceneNow(scenes::kGameModeSceneName);
        eng.RunFrame(kFrame);
    }

    ~GameModePage() override {
        // These are statics and outlive the engine, so they are put back for whichever test runs
        // next in the same process.
        PelkMultiManager::MyGameState = PelkMultiManager::GameState::SettingUp;
        MenuPage::isSinglePlayer = true;
        missionsScript::missionsEnabled = false;
        GSConfig::isSignG = false;
        Loading::levelName.clear();
        MultiSetup::myWorkIs.clear();
    }

    std::string scene() const { return engine::SceneManager::GetActiveScene().name; }

    // Presses the pointer on the screen point where the named object appears.
    void pressOn(const std::string& name) {
        // A fatal check leaves only this helper: the test is marked as failed but its caller
        // carries on.
        engine::GameObject* obj = engine::GameObject::Find(name);
        ASSERT_NE(obj, nullptr) << name;
        // The object's centre is projected to the screen, and the page's own ray from that point
        // then has to find the object again.
        const engine::Vector3 p =
            engine::Camera::main()->WorldToScreenPoint(obj->transform().position());
        pressAt({p.x, p.y});
    }
    // Takes two frames, one for the press and one for the release, so the page sees both changes.
    void pressAt(engine::Vector2 point) {
        pending = [point](engine::InputState& in) { in.PointerDown(point); };
        eng.RunFrame(kFrame);
        pending = [point](engine::InputState& in) { in.PointerUp(point); };
        eng.RunFrame(kFrame);
    }
    void runSeconds(float seconds) {
        // The added half rounds to the nearest frame, as a plain cast could lose one: 0.3 s gives
        // 18 frames even if the division comes out just under 18.
        for (int i = 0; i < int(seconds / kFrame + 0.5f); ++i) eng.RunFrame(kFrame);
    }

    engine::Engine eng;
    std::function<void(engine::InputState&)> pending;
};

TEST_F(GameModePage, OpensWithItsButtonsAndALiveRaceManager) {
    EXPECT_EQ(scene(), "selectYourGameMode");
    EXPECT_EQ(MultiSetup::myWorkIs, "invitations");
    for (const char* name : {"singlePlayer", "race", "back", "Main Camera", "Directional light"})
        EXPECT_NE(engine::GameObject::Find(name), nullptr) << name;
    ASSERT_TRUE(PelkMultiManager::mee);
    EXPECT_TRUE(PelkMultiManager::mee->gameObject().keptAcrossLoads());
}

TEST_F(GameModePage, SinglePlayerAndRaceGoToCharacterSelectionHalfASecondLater) {
    for (const auto& [button, single] : {std::pair{"singlePlayer", true}, {"race", false}}) {
        SCOPED_TRACE(button);
        // The first round ends on the character page, so the second has to load the mode page
        // again.
        if (scene() != "selectYourGameMode") {
            eng.LoadSceneNow("selectYourGameMode");
            runSeconds(0.1f);
        }
        // Set to the opposite of what the button should choose, so that an unchanged value fails.
        MenuPage::isSinglePlayer = !single;
        missionsScript::missionsEnabled = true;
        pressOn(button);
        EXPECT_EQ(MenuPage::isSinglePlayer, single);
        EXPECT_FALSE(missionsScript::missionsEnabled);
        runSeconds(0.3f);
        EXPECT_EQ(scene(), "selectYourGameMode");  // the press shows first
        // Brings the total to just over 0.8 s, past the half second that the page waits.
        runSeconds(0.5f);
        EXPECT_EQ(scene(), "characterSelection");
        EXPECT_TRUE(PelkMultiManager::mee) << "the manager outlives the page";
    }
}

TEST_F(GameModePage, BackGoesToTheMenuThroughTheLoadingScene) {
    std::vector<std::string> loaded;
    // Added after the fixture has loaded the page, so only the loads caused by the button are
    // listed.
    eng.scenes().AddLoadedListener(
        [&loaded](const engine::SceneInfo& info) { loaded.push_back(info.name); });
    pressOn("back");
    // The target is written at once, while the change of scene itself waits.
    EXPECT_EQ(Loading::levelName, "Menu");
    runSeconds(0.3f);
    EXPECT_TRUE(loaded.empty()) << "the press shows first";
    runSeconds(0.5f);
    EXPECT_EQ(loaded, (std::vector<std::string>{"LoadingScene", "Menu"}));
}

TEST_F(GameModePage, BackIsIgnoredWhileTheLoadingBoardCoversThePage) {
    auto* overlay = engine::GameObject::Create("Popups");
    auto* board = engine::GameObject::Create("blurBoard");
    auto* popups = overlay->AddComponent<PopupManager>();
    popups->blurBoard = board;
    eng.RunFrame(kFrame);  // the manager starts (and hides its board)
    // Must come after the frame above, because the manager hides the board when it starts.
    board->SetActive(true);

    pressOn("back");
    // Twice the normal delay, so a press that was only held up would show as well.
    runSeconds(1.f);
    EXPECT_EQ(scene(), "selectYourGameMode");
    EXPECT_TRUE(Loading::levelName.empty());
}

TEST_F(GameModePage, APressOnNothingDoesNothing) {
    pressAt({5, 5});  // the corner shows only the sky
    runSeconds(1.f);
    EXPECT_EQ(scene(), "selectYourGameMode");
    EXPECT_FALSE(MenuPage::isSinglePlayer);
}

// The three parts follow on from each other: the second one moves to the character page, and the
// third depends on being there.
TEST_F(GameModePage, SignInStartsAWaitingRaceWithFriendsOnlyOnThisPage) {
    auto* hook = PelkMultiManager::mee->gameObject().GetComponent<GSConfig>();
    ASSERT_NE(hook, nullptr);

    MultiSetup::myWorkIs = "invitations";
    hook->authenticationSucceededEvent("");
    EXPECT_TRUE(GSConfig::isSignG);
    runSeconds(0.2f);
    EXPECT_EQ(scene(), "selectYourGameMode");  // nothing was waiting

    MultiSetup::myWorkIs = "runWithFriends";
    MenuPage::isSinglePlayer = true;
    hook->authenticationSucceededEvent("");
    // The mode flips inside the call; the change of scene needs the frames that follow.
    EXPECT_FALSE(MenuPage::isSinglePlayer);
    runSeconds(0.2f);
    EXPECT_EQ(scene(), "characterSelection");

    MultiSetup::myWorkIs = "quickrace";  // elsewhere the hook only records the sign-in
    MenuPage::isSinglePlayer = true;
    hook->authenticationSucceededEvent("");
    EXPECT_TRUE(MenuPage::isSinglePlayer);
}

}  // namespace
