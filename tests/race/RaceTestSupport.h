// Shared helpers for the race tests: a runner that records the moves it is told to make, and a
// fixture that gives every test a fresh engine and the race state at its program-start values.
#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "frontend/MenuPage.h"
#include "frontend/mute.h"
#include "race/BasePlayerForMulti.h"
#include "race/PelkMultiManager.h"

namespace racetest {

class RecordingRunner : public BasePlayerForMulti {
  public:
    std::vector<std::string> moves;
    void RightTurn() override { moves.push_back("RightTurn"); }
    void LeftTurn() override { moves.push_back("LeftTurn"); }
    void Jump() override { moves.push_back("Jump"); }
    void Roll() override { moves.push_back("Roll"); }
};

class RaceFixture : public ::testing::Test {
  protected:
    RaceFixture() {
        for (const char* scene :
             {"Menu", "selectYourGameMode", "characterSelection", "Game", "LoadingScene"})
            eng.scenes().Register(scene, nextIndex++, [] {});
        PelkMultiManager::MyGameState = PelkMultiManager::GameState::SettingUp;
        PelkMultiManager::isInRankingPage = false;
        PelkMultiManager::fromInvitation = false;
        MenuPage::isSinglePlayer = true;
        mute::mute1 = false;
    }

    // Leaves the class-level state at its program-start values for the suites that follow.
    ~RaceFixture() override {
        PelkMultiManager::MyGameState = PelkMultiManager::GameState::SettingUp;
        PelkMultiManager::isInRankingPage = false;
        MenuPage::isSinglePlayer = true;
        mute::mute1 = false;
    }

    // A manager on its own object, started (so that `mee` is set).
    PelkMultiManager& makeManager() {
        auto* obj = engine::GameObject::Create("RaceManager");
        auto* manager = obj->AddComponent<PelkMultiManager>();
        eng.RunFrame(1.f / 60.f);
        return *manager;
    }

    // A runner with an animator and a body child, registered under `id`.
    RecordingRunner& makeRunner(PelkMultiManager& manager, const std::string& id) {
        auto* root = engine::GameObject::Create("Runner_" + id);
        auto* body = engine::GameObject::Create("Body_" + id);
        body->transform().SetParent(&root->transform());
        auto* runner = root->AddComponent<RecordingRunner>();
        runner->anim = root->AddComponent<engine::Animator>();
        runner->myplayer = body;
        runner->StopRun = false;
        manager.allPlayersDict[id] = runner;
        return *runner;
    }

    int nextIndex = 0;
    engine::Engine eng;
};

}  // namespace racetest
