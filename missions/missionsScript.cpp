/*
 * Keeps the current mission: parses the configured lists into a table, counts collected items
 * down, and moves on when the count runs out. Items arrive through CountMissionItem() or
 * LetterCollected(); both lead to updateMissions(), which redraws the panel or, at zero, calls
 * nextMission() to store stars and unlocks, load the next entry and play the effects. An overlay
 * holds the runner until restoreGame() releases it. `missionNumber` counts from 1 while the table
 * arrays count from 0. `missionsEnabled` is read in Awake(), so it must be set before the
 * controller is created.
 */
#include "missions/missionsScript.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/tween/Tween.h"
#include "frontend/PageLinks.h"
#include "frontend/SoundManager.h"
#include "missions/MissionStage.h"
#include "missions/MissionTable.h"
#include "platform/PlayerPrefs.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"

namespace {

using engine::EaseType;
using engine::Tween;

constexpr float kLetterEffectSeconds = 3.f;
constexpr float kMissionSoundVolume = 0.6f;
// The menu turns the missions mode off without knowing this class.
void MissionsOff() {
    missionsScript::missionsEnabled = false;
}
// This constant exists for its initialiser, which registers the callback without needing a
// controller instance.
[[maybe_unused]] const bool kMissionsOffProvided = frontend::ProvideMissionsOff(&MissionsOff);

void SetText(engine::TextMesh* mesh, const std::string& text) {
    if (mesh) mesh->text = text;
}

}  // namespace

// --- Creation and the table ---------------------------------------------------------------------

void missionsScript::Awake() {
    engine::ClaimSingleton(mee, this);
    buildTable();
    InitializeIT();
    if (missionsUnlocked <= 0) missionsUnlocked = 1;
    // Once when a controller of a missions run is created: the panel shows the task.
    if (missionsEnabled && tableReady_ && !isLevelSelection) updateMissions();
}

void missionsScript::OnDestroy() {
    engine::ReleaseSingleton(mee, this);
}

void missionsScript::buildTable() {
    powerListArray.clear();
    powerCountArray.clear();
    for (const std::string& part : missions::SplitWords(powerList)) powerListArray.push_back(part);
    for (const std::string& part : missions::SplitWords(powersCount))
        powerCountArray.push_back(part);
    std::vector<int> kinds, counts;
    // One bad element in either list turns all missions off. The early return keeps partly parsed
    // numbers out of the member arrays.
    tableReady_ =
        missions::ParseIntList(powerList, kinds) && missions::ParseIntList(powersCount, counts);
    if (!tableReady_) {
        engine::Debug::LogError("missionsScript: the mission table has an element that is not a ",
                                "whole number; missions cannot be played");
        return;
    }
    _index = static_cast<int>(powerListArray.size());
    _index2 = static_cast<int>(powerCountArray.size());
    powerUpIndexes = std::move(kinds);
    achievmentsNumber = std::move(counts);
    collectWordsArray = missions::SplitWords(collectWords);
    achievmentsNames.clear();
    for (int k = 0; k < missions::kKindCount; ++k)
        achievmentsNames.emplace_back(missions::KindName(k));
    // A mission needs both a kind and a count: 12 kinds and 10 counts make 10 missions.
    totalLEVELS = std::min(_index, _index2);
    // The return also guards the clamp below, whose behaviour is undefined when the upper bound is
    // less than the lower one.
    if (totalLEVELS == 0) return;  // no missions configured here: nothing to count
    missionNumber = std::clamp(missionNumber, 1, totalLEVELS);
    currentCount = getCurrentMissionCount();
}

void missionsScript::InitializeIT() {
    if (blankBg) blankBg->SetActive(false);
    if (!missionsEnabled || !tableReady_) {
        gameObject().SetActive(false);
        return;
    }
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
    if (!isLevelSelection) {
        Invoke("nextMissionEffectStart", 0.5f);
        animatePowerUp();
    }
    if (letterCollectEffect) letterCollectEffect->SetActive(false);
}

// --- The current mission ------------------------------------------------------------------------

int missionsScript::countOf(int mission) const {
    // For a word mission the configured count is ignored and the word's length is used, so a
    // five-letter word needs 5 letters.
    const int kind = missions::EntryOr(powerUpIndexes, mission - 1);
    if (kind == missions::kWordKind) return static_cast<int>(wordOf(mission).size());
    return missions::EntryOr(achievmentsNumber, mission - 1);
}

std::string missionsScript::wordOf(int mission) const {
    if (missions::EntryOr(powerUpIndexes, mission - 1) != missions::kWordKind) return {};
    if (mission < 1 || mission > static_cast<int>(collectWordsArray.size())) return {};
    return collectWordsArray[static_cast<std::size_t>(mission - 1)];
}

int missionsScript::currentKind() const {
    return missions::EntryOr(powerUpIndexes, missionNumber - 1);
}

std::string missionsScript::currentWord() const {
    return wordOf(missionNumber);
}

int missionsScript::getCurrentMissionCount() const {
    return countOf(missionNumber);
}

void missionsScript::assignCurrentCount() {
    currentCount = getCurrentMissionCount();
    collected_.clear();
    updateMissions();
}

void missionsScript::CountMissionItem() {
    --currentCount;
    updateMissions();
}

void missionsScript::LetterCollected(char letter) {
    const std::string word = currentWord();
    // Drops the letter when the mission has no word or the word is already full. Otherwise letters
    // are counted by number: in a five-letter word the second leaves 3 and the fifth leaves 0,
    // which finishes the mission.
    if (word.empty() || collected_.size() >= word.size()) return;
    collected_ += letter;
    SetText(wordTxt.get(), collected_);
    currentCount = static_cast<int>(word.size() - collected_.size());
    updateMissions();
}

void missionsScript::updateMissions() {
    const int kind = currentKind();
    if (currentCount > 0) {
        if (kind == missions::kWordKind) {
            const std::string word = currentWord();
            SetText(countText.get(), "Collect ");
            SetText(wordTxtBack.get(), word);
            SetText(powerTxt.get(), "");
            alphabetsIndexes.clear();
            // 'A' becomes 0 and 'C' becomes 2, so the indexes stay within 0 to 25 only for words
            // in capital letters.
            for (char c : word) alphabetsIndexes.push_back(c - 'A');
        } else {
            SetText(countText.get(), "Collect ");
            SetText(wordTxtBack.get(), "");
            SetText(powerTxt.get(),
                    std::string(missions::KindName(kind)) + ": " + std::to_string(currentCount));
        }
        SetText(missionNumberTxt.get(), "Mission " + std::to_string(missionNumber));
        if (powerUpImg && kind >= 0 && kind < static_cast<int>(powerUpsImgs.size()))
            powerUpImg->sprite = powerUpsImgs[static_cast<std::size_t>(kind)];
        return;
    }
    // On the level selection page a count of 0 does not advance the table.
    if (engine::SceneManager::GetActiveScene().name != "LevelSelection") nextMission();
}

// --- Finishing a mission ------------------------------------------------------------------------

void missionsScript::nextMission() {
    const int n = missionNumber;
    // Stars are filed under `missionNumber`, so they are stored before it moves on.
    // `completedInRun` later tells the result page whether to report a completed mission or a
    // fail.
    if (missions::TrackLive()) {
        starsUpdate();
        ++completedInRun;
    }

    missionsUnlocked = std::max(1, platform::PlayerPrefs::GetInt(GameEnums::missionsUnlocked, 1));
    const int last = std::max(1, totalLEVELS);
    // Only finishing the newest unlocked mission opens another: with 4 unlocked of 10, mission 4
    // stores 5, while replaying mission 2 leaves 4.
    if (missionsUnlocked == n && n < last) {
        missionsUnlocked = n + 1;
        platform::PlayerPrefs::SetInt(GameEnums::missionsUnlocked, missionsUnlocked);
    }
    // The last mission of the table repeats: nothing past the table is ever read.
    missionNumber = std::min(n + 1, last);
    // The new count must be in place before updateMissions() at the end; with the old 0 it would
    // call nextMission() again.
    currentCount = getCurrentMissionCount();
    collected_.clear();

    if (engine::GameObject* bg = missionBg.get()) {
        Tween::ScaleTo(bg, engine::Axes{.y = 0.f}).Time(0.6f).Ease(EaseType::Linear).Start();
        Tween::ScaleTo(bg, engine::Axes{.y = 0.6f})
            .Time(0.6f)
            .Delay(0.4f)
            .Ease(EaseType::Linear)
            .Start();
    }
    missions::StartTrackMission(currentWord());
    SetText(wordTxt.get(), "");

    nextMissionEffect();
    nextMissionEffectNew();
    Invoke("animatePowerUp", 1.5f);
    if (auto clip = missions::MissionSound())
        if (SoundManager* sound = SoundManager::Instance())
            sound->PlayAudioClip(clip, kMissionSoundVolume);
    updateMissions();
}

void missionsScript::starsUpdate() {
    const int n = missionNumber;
    std::vector<int> ratings = PrefsX::GetIntArray(GameEnums::missionStars);
    // The list grows on demand: with 2 entries stored, mission 5 extends it to 5, filling the gap
    // with 0, and uses index 4. The entry is then replaced only by a higher rating.
    if (static_cast<int>(ratings.size()) < n) ratings.resize(static_cast<std::size_t>(n), 0);
    const int stars = missions::StarsToGive();
    int& entry = ratings[static_cast<std::size_t>(n - 1)];
    if (entry < stars) {
        entry = stars;
        PrefsX::SetIntArray(GameEnums::missionStars, ratings);
    }
    CoinsBefore = missions::RunCoins();
}

// --- Popups -------------------------------------------------------------------------------------

void missionsScript::closeMissionPop(bool _status) {
    gameObject().transform().setLocalScale(_status ? engine::Vector3{0, 0, 0}
                                                   : engine::Vector3{1, 1, 1});
}

void missionsScript::animatePowerUp() {
    missionPopShowing = true;
    engine::GameObject* self = &gameObject();
    engine::Transform& t = self->transform();
    // Read before the panel jumps to -50, as this is the height it returns to. The panel must be
    // at rest here, or an in-between height becomes its new home.
    const float homeY = t.localPosition().y;
    engine::Vector3 p = t.localPosition();
    p.y = -50.f;
    t.setLocalPosition(p);
    // The panel lives on the moving camera, so it moves in its parent's space.
    Tween::MoveLocalTo(self, engine::Axes{.y = homeY - 3.f}).Time(0.5f).Delay(0.5f).Start();
    // The panel reaches 3 below home at 1.0 s, stays until 2.0 s, then settles at home by 2.5 s
    // while its scale eases back from 1.3 until 3.0 s.
    Tween::MoveLocalTo(self, engine::Axes{.y = homeY}).Time(0.5f).Delay(2.f).Start();
    Tween::ScaleFrom(self, engine::Axes{.x = 1.3f, .y = 1.3f}).Time(1.f).Delay(2.f).Start();
}

// `holdFor` counts from the start, not from the end of the fade-in. With 0.5, 2 and 0.5 the image
// is full at 0.5 s, begins to fade at 2 s, and restoreGame() runs at 2.5 s.
void missionsScript::showOverlay(float fadeIn, float holdFor, float fadeOut) {
    missionPopShowing = true;
    if (!blankBg) return;
    blankBg->SetActive(true);
    if (engine::GameObject* image = blankImage.get()) {
        Tween::FadeTo(image, 1.f).Time(fadeIn).Start();
        Tween::FadeTo(image, 0.f)
            .Time(fadeOut)
            .Delay(holdFor)
            .OnComplete("restoreGame", this)
            .Start();
    } else {
        // Without an image no tween can report its end, so a timer of the same length releases the
        // runner.
        Invoke("restoreGame", holdFor + fadeOut);
    }
    missions::HoldRunner();
}

void missionsScript::nextMissionEffectStart() {
    showOverlay(0.5f, 2.f, 0.5f);
}

void missionsScript::nextMissionEffect() {
    showOverlay(0.f, 3.5f, 0.f);
}

void missionsScript::restoreGame() {
    // Ends the hold begun in showOverlay(). `missionPopShowing` stays true for another 0.5 s after
    // the runner is released.
    missions::ReleaseRunner();
    if (blankBg) blankBg->SetActive(false);
    Invoke("missionPopShowingFALSE", 0.5f);
}

void missionsScript::missionPopShowingFALSE() {
    missionPopShowing = false;
}

void missionsScript::nextMissionEffectNew() {
    if (!nextMissionImg) return;
    nextMissionImg->SetActive(true);
    if (nextMissionParticleEffect) nextMissionParticleEffect->SetActive(true);
    Invoke("removeNextMissEffect", 2.f);
}

void missionsScript::removeNextMissEffect() {
    if (nextMissionImg) nextMissionImg->SetActive(false);
    if (nextMissionParticleEffect) nextMissionParticleEffect->SetActive(false);
}

void missionsScript::playEffect() {
    if (engine::GameObject* effect = letterCollectEffect.get()) {
        effect->SetActive(true);
        StartCoroutine(deactiveObject(effect, kLetterEffectSeconds));
    }
    if (engine::TextMesh* word = wordTxt.get()) {
        engine::GameObject* obj = &word->gameObject();
        // The tween starts at twice the present scale and ends at it: a scale of 1.5 starts from
        // 3.
        const engine::Vector3 size = obj->transform().localScale();
        Tween::ScaleFrom(obj, engine::Axes{.x = size.x * 2.f, .y = size.y * 2.f})
            .Time(2.f)
            .Delay(1.f)
            .Ease(EaseType::Linear)
            .Start();
    }
}

engine::Coroutine missionsScript::deactiveObject(engine::Ref<engine::GameObject> obj, float delay) {
    co_await engine::WaitForSeconds(delay);
    // The object may have been destroyed during the wait, so the reference is tested before use.
    if (obj) obj->SetActive(false);
}
