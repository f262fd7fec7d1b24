/*
 * Builds the level selection page from the stored progress. Awake resets the page-wide state and
 * schedules CREATELEVELS, which reads locks and stars, creates the tiles, sets the map limit and
 * moves the camera, in that order. The tiles copy values that readProgress has filled in, and the
 * camera step needs the tile that createLevels stored. levelsLocks, stars and levelsArray share
 * one index, the level number minus 1.
 */
#include "missions/LevelsManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "frontend/BGSoundManager.h"
#include "frontend/MenuPage.h"
#include "frontend/PopupManager.h"
#include "frontend/characterSelTween.h"
#include "frontend/mute.h"
#include "missions/LevelScript.h"
#include "missions/MissionStage.h"
#include "missions/missionsScript.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "promo/AdManager.h"

void LevelsManager::Awake() {
    engine::ClaimSingleton(mee, this);
    if (BGSoundManager* music = BGSoundManager::Instance()) music->StopPlaying();
    missionsScript::missionsEnabled = true;
    if (auto* source = gameObject().GetComponent<engine::AudioSource>()) source->mute = mute::mute1;
    DisplayedLevels.clear();
    // The method is named by string, so the text has to match the entry in LR_METHODS.
    Invoke("CREATELEVELS", 1.f);
    // Scale zero is the closed state that missionPopupClosed tests for.
    if (missionPopup)
        engine::Tween::ScaleTo(missionPopup.get(), engine::Vector3{0, 0, 0}).Time(0.f).Start();
    if (PopupManager::mee) PopupManager::mee->hideAllPopups();
    MenuPage::isSinglePlayer = true;
    characterSelTween::charSelected = "Player1";
    if (AdManager::instance)
        AdManager::instance->RunActions(AdManager::PageType::LvlSelection,
                                        missionsScript::missionNumber, 0);
}

// A popup that was not assigned counts as closed. The small threshold accepts a scale that is
// almost, but not exactly, zero.
bool LevelsManager::missionPopupClosed() const {
    if (!missionPopup) return true;
    const engine::Vector3 s = missionPopup->transform().localScale();
    return s.x * s.x + s.y * s.y + s.z * s.z < 1e-10f;
}

// The page shows what the missions stored: mission n is open when n <= "missionsUnlocked".
void LevelsManager::readProgress() {
    // The lower bound of 1 keeps the first level open even when the stored value is 0 or negative.
    totalUnlocks = std::max(1, platform::PlayerPrefs::GetInt(GameEnums::missionsUnlocked, 1));
    const std::vector<int> ratings = PrefsX::GetIntArray(GameEnums::missionStars);
    levelsLocks.assign(static_cast<std::size_t>(totalLevels), 1);
    stars.assign(static_cast<std::size_t>(totalLevels), 0);
    for (int i = 0; i < totalLevels; ++i) {
        // With totalUnlocks = 3, indexes 0 to 2 (levels 1 to 3) are open and index 3 (level 4) is
        // locked.
        levelsLocks[static_cast<std::size_t>(i)] = i + 1 <= totalUnlocks ? 0 : 1;
        stars[static_cast<std::size_t>(i)] = PrefsX::ElementOr(ratings, i, 0);
    }
}

void LevelsManager::CREATELEVELS() {
    totalLevels = missionsScript::totalLEVELS;
    readProgress();
    // Sized before createLevels, which writes by index. A tile without a LevelScript leaves its
    // slot empty, and moveToCurrentLevel checks for that.
    levelsArray.assign(static_cast<std::size_t>(totalLevels), {});
    createLevels(totalLevels);
    // For 20 levels the limit is 35, which is 5 short of the last tile at z = 40.
    missions::SetMapTopLimit(2.f * static_cast<float>(totalLevels) - 5.f);
    moveToCurrentLevel();
}

void LevelsManager::createLevels(int count) {
    if (!levelTile) return;
    for (int i = 0; i < count; ++i) {
        const int a = engine::Random::Range(0, 3);
        engine::GameObject* tile = engine::Instantiate(
            levelTile.get(),
            engine::Vector3{posArray[static_cast<std::size_t>(a)], 0, 2.f * i + 2.f},
            engine::kIdentity);
        if (!tile) return;  // a template that cannot be copied (reported by the engine)
        if (container) tile->transform().SetParent(&container->transform(), true);
        tile->name = "Level" + std::to_string(i + 1);
        tile->SetActive(true);
        auto* level = tile->GetComponent<LevelScript>();
        if (!level) continue;
        if (level->_Text) level->_Text->text = std::to_string(i + 1);
        levelsArray[static_cast<std::size_t>(i)] = level;
        level->popupStars = PopupStarObjs;
        if (i < static_cast<int>(levelsLocks.size()))
            level->isLocked = levelsLocks[static_cast<std::size_t>(i)];
        if (i < static_cast<int>(stars.size()))
            level->starsToShow = stars[static_cast<std::size_t>(i)];
        // Has to follow the assignments above, because it turns the lock and star fields into what
        // the tile shows.
        level->Refresh();
    }
}

void LevelsManager::moveToCurrentLevel() {
    // The stored unlock count is not capped by the number of tiles; when it is larger, the camera
    // stays where it is.
    if (!mainCAM || totalUnlocks < 1 || totalUnlocks > static_cast<int>(levelsArray.size())) return;
    LevelScript* tile = levelsArray[static_cast<std::size_t>(totalUnlocks - 1)].get();
    if (!tile) return;
    engine::Vector3 p = mainCAM->transform().position();
    // The first tile lies at z = 2, so level 1 shifts the camera by 0 and level 5, at z = 10, by
    // 8.
    p.z += tile->transform().position().z - 2.f;
    mainCAM->transform().setPosition(p);
}
