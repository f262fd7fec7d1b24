/*
 * Hands the scene builders to the scene manager, then the character templates to the engine's
 * resources. Registering builds nothing itself: a builder runs later, when its scene is loaded.
 * The second half turns the state of a finished or running game into JSON, with the run's part
 * written by the bots module and the race's part here.
 */
#include "scenes/Scenes.h"

#include "race/PelkMultiManager.h"
#include "race/RaceRanking.h"

#include "bots/RunReport.h"
#include "engine/core/Engine.h"
#include "promo/OnlineHooks.h"
#include "scenes/SceneIndex.h"
#include "scenes/boot/LoadingScene.h"
#include "scenes/boot/Services.h"
#include "scenes/demo/RenderDemoScene.h"
#include "scenes/frontend/CharacterSelectionScene.h"
#include "scenes/frontend/FirstScene.h"
#include "scenes/frontend/MenuScene.h"
#include "scenes/frontend/StoreScene.h"
#include "scenes/missions/LevelSelectionScene.h"
#include "scenes/missions/TryAgainScene.h"
#include "scenes/online/LeaderboardScene.h"
#include "scenes/race/GameModeScene.h"
#include "scenes/run/Characters.h"
#include "scenes/run/RunScenes.h"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
    auto& sm = engine.scenes();
    sm.SetSharedContent(EnsureLongLivedServices);
    RegisterFirstScene(sm);
    RegisterMenuScene(sm);
    RegisterCharacterSelectionScene(sm);
    RegisterStoreScene(sm);
    RegisterLoadingScene(sm);
    run::RegisterRunScenes(sm);
    RegisterGameModeScene(sm);
    RegisterLevelSelectionScene(sm);
    RegisterTryAgainScene(sm);
    online::RegisterLeaderboardScene(sm);
    promo::ProvideOnlineHooks();
    // The demo's code does not know SceneIndex.h, so its build index is passed in.
    RegisterRenderDemoScene(sm, kRenderDemo);
    run::RegisterCharacterTemplates(engine.resources());
}

void FillReport(nlohmann::json& report, const bots::AutoplayBot* bot) {
    bots::FillRunReport(report, bot);
    FillRaceReport(report);
}

void FillRaceReport(nlohmann::json& report) {
    const PelkMultiManager* manager = PelkMultiManager::mee.get();
    // Without racers the report gets no "race" key at all, so a reader must test for the key
    // first.
    if (!manager || manager->allPlayersDict.empty()) return;
    nlohmann::json race;
    // Written as the enum's number: reordering GameState changes what a stored report means.
    race["state"] = static_cast<int>(PelkMultiManager::MyGameState);
    race["finished"] = PelkMultiManager::MyGameState == PelkMultiManager::GameState::Finished;
    // This reference points into `race`, so the list must be filled before `race` is moved into
    // the report.
    auto& racers = race["racers"] = nlohmann::json::array();
    for (const race::Standing& s : race::Rank(*manager)) {
        nlohmann::json r{{"place", s.place},         {"id", s.id},
                         {"character", s.character}, {"distance", s.distance},
                         {"finished", s.finished},   {"deaths", s.falls}};
        if (s.finished) r["finishTime"] = s.finishTime;
        racers.push_back(std::move(r));
    }
    report["race"] = std::move(race);
}

}  // namespace scenes
