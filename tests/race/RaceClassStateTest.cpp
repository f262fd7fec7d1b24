// The class-level fields of the race classes: each one, moved away from its start value, comes back
// with the one reset of all class state (so none is left out of its class's reset, and every class
// is registered).
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "race/GSConfig.h"
#include "race/MultiSetup.h"
#include "race/PelkMultiManager.h"
#include "race/PelkTest1.h"
#include "race/PelkUtils.h"

namespace {

TEST(RaceClassState, EveryFieldComesBackWithTheOneReset) {
    engine::EngineConfig config;
    config.headless = true;
    engine::Engine eng(config);
    engine::GameObject* holder = engine::GameObject::Create("Holder");
    holder->SetActive(false);  // the manager below only needs to exist, not to run

    PelkMultiManager::MyGameState = PelkMultiManager::GameState::InRankingPage;
    PelkMultiManager::isSinglePlayer = true;
    PelkMultiManager::requiredPlayerstoStart = 2;
    PelkMultiManager::currentThemename = "7";
    PelkMultiManager::mee = holder->AddComponent<PelkMultiManager>();
    PelkMultiManager::fromInvitation = true;
    PelkMultiManager::myGPlayID = "player";
    PelkMultiManager::isInRankingPage = true;
    PelkMultiManager::bikeToLoad = "bike";
    for (std::string* id : GSConfig::Ids()) *id = "id";
    GSConfig::LB_1 = GSConfig::ACH_1 = GSConfig::ACH_20 = "set by name";
    GSConfig::isSignG = true;
    MultiSetup::myWorkIs = "invitations";
    PelkTest1::MyMailID = "someone@example.org";
    PelkUtils::tempvec = {1, 2, 3};

    engine::ResetAllClassState();

    EXPECT_EQ(PelkMultiManager::MyGameState, PelkMultiManager::GameState::SettingUp);
    EXPECT_FALSE(PelkMultiManager::isSinglePlayer);
    EXPECT_EQ(PelkMultiManager::requiredPlayerstoStart, 4);
    EXPECT_EQ(PelkMultiManager::currentThemename, "1");
    EXPECT_FALSE(PelkMultiManager::mee);
    EXPECT_FALSE(PelkMultiManager::fromInvitation);
    EXPECT_EQ(PelkMultiManager::myGPlayID, "");
    EXPECT_FALSE(PelkMultiManager::isInRankingPage);
    EXPECT_EQ(PelkMultiManager::bikeToLoad, "");
    for (const std::string* id : GSConfig::Ids()) EXPECT_EQ(*id, "");
    EXPECT_EQ(GSConfig::LB_1 + GSConfig::ACH_1 + GSConfig::ACH_20, "");
    EXPECT_FALSE(GSConfig::isSignG);
    EXPECT_EQ(MultiSetup::myWorkIs, "");
    EXPECT_EQ(PelkTest1::MyMailID, "");
    EXPECT_EQ(PelkUtils::tempvec, (engine::Vector3{0, 0, 0}));
}

}  // namespace
