#include "scenes/Scenes.h"

#include "engine/core/Engine.h"
#include "scenes/SceneIndex.h"
#include "scenes/boot/LoadingScene.h"
#include "scenes/boot/Services.h"
#include "scenes/boot/StartScene.h"
#include "scenes/demo/RenderDemoScene.h"
#include "scenes/missions/TryAgainScene.h"
#include "scenes/race/GameModeScene.h"
#include "scenes/run/Autoplay.h"
#include "scenes/run/Characters.h"
#include "scenes/run/RunScenes.h"

namespace scenes {

void RegisterAll(engine::Engine& engine) {
    auto& sm = engine.scenes();
    sm.SetSharedContent(EnsureLongLivedServices);
    RegisterStartScene(sm);
    RegisterLoadingScene(sm);
    run::RegisterRunScenes(sm);
    RegisterGameModeScene(sm);
    RegisterTryAgainScene(sm);
    RegisterRenderDemoScene(sm, kRenderDemo);
    run::RegisterCharacterTemplates(engine.resources());
}

void FillReport(nlohmann::json& report, const run::AutoplayBot* bot) {
    run::FillRunReport(report, bot);
}

}  // namespace scenes
