#include "scenes/Scenes.h"

#include "bots/RunReport.h"
#include "engine/core/Engine.h"
#include "promo/OnlineHooks.h"
#include "scenes/SceneIndex.h"
#include "scenes/boot/LoadingScene.h"
#include "scenes/demo/RenderDemoScene.h"
#include "scenes/frontend/CharacterSelectionScene.h"
#include "scenes/frontend/FirstScene.h"
#include "scenes/frontend/MenuScene.h"
#include "scenes/frontend/StoreScene.h"
#include "scenes/online/LeaderboardScene.h"
#include "scenes/race/GameModeScene.h"
#include "scenes/run/Characters.h"
#include "scenes/run/RunScenes.h"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
    auto& sm = engine.scenes();
    RegisterFirstScene(sm);
    RegisterMenuScene(sm);
    RegisterCharacterSelectionScene(sm);
    RegisterStoreScene(sm);
    RegisterLoadingScene(sm);
    run::RegisterRunScenes(sm);
    RegisterGameModeScene(sm);
    online::RegisterLeaderboardScene(sm);
    promo::ProvideOnlineHooks();
    RegisterRenderDemoScene(sm, kRenderDemo);
    run::RegisterCharacterTemplates(engine.resources());
}

void FillReport(nlohmann::json& report, const bots::AutoplayBot* bot) {
    bots::FillRunReport(report, bot);
}

}  // namespace scenes
