/*
 * Polls the race state every frame and, once it is Finished, fills the board a single time and
 * schedules the move to the result scene. Start hides the panel until then, and OnDestroy restores
 * the sound setting.
 */
#include "race/RankingBoard.h"

#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "frontend/mute.h"
#include "progress/BoolText.h"
#include "progress/GameEnums.h"
#include "race/PelkMultiManager.h"

namespace race {

const engine::MethodTable& RankingBoard::methodTable() const {
    // Invoke takes the method by name, so this entry and the string in Update must stay the same.
    static const engine::MethodTable table = engine::MethodTable::Of<RankingBoard>({
        {"toResultPage", &RankingBoard::toResultPage},
    });
    return table;
}

void RankingBoard::Start() {
    if (panel) panel->SetActive(false);
}

void RankingBoard::OnDestroy() {
    // The podium muted the race's end; the player's own setting holds everywhere else.
    mute::mute1 = progress::BoolText::ReadStored(GameEnums::isMuted, "false");
}

void RankingBoard::Update() {
    if (shown_ || PelkMultiManager::MyGameState != PelkMultiManager::GameState::Finished) return;
    // Set before show(), so a missing manager is not retried: the panel then stays hidden, but the
    // result page is still scheduled.
    shown_ = true;
    show();
    Invoke("toResultPage", resultDelay);
}

void RankingBoard::show() {
    PelkMultiManager* manager = PelkMultiManager::mee.get();
    if (!manager) return;
    standings_ = Rank(*manager);
    std::string text = "RACE RESULT";
    for (const Standing& s : standings_) {
        text += "\n" + StandingLine(s);
        manager->changePosBasedOnRank(s.place, s.id);
    }
    if (panel) panel->SetActive(true);
    if (lines)
        if (auto* t = lines->GetComponent<engine::Text>()) t->text = text;
}

void RankingBoard::toResultPage() {
    if (engine::Engine::current().scenes().Has(resultScene))
        engine::SceneManager::LoadScene(resultScene);
}

}  // namespace race
