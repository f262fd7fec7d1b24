/*
 * Builds the endless track of a run by moving segments that already exist in the scene. Start
 * prepares the runner, draws one theme list for the run and wipes the overlay; after that the work
 * happens in TrackChanger, which alternates between the two copies of the segment set. The static
 * randomTheme links the steps: chooseSegment writes it, restOfThemes and ManagePowerUps read it.
 * NextTrackPos carries the joint from one placement to the next, so the order of placements is the
 * order of the track.
 */
#include "run/LoopTrackCs.h"

#include <algorithm>
#include <optional>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "frontend/MenuPage.h"
#include "frontend/characterSelTween.h"
#include "frontend/mute.h"
#include "missions/MissionTable.h"
#include "missions/missionsScript.h"
#include "progress/BoolText.h"
#include "progress/GameEnums.h"
#include "promo/AdManager.h"
#include "race/BasePlayerForMulti.h"
#include "race/RaceStage.h"
#include "race/RaceTrack.h"
#include "run/TrackThemes.h"
#include "run/runner/TrackRunner.h"

namespace {

// Gives null for an index outside the list, so callers test the pointer.
engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// A runner's finish (race/) turns the live track's light.
engine::Light* LiveTrackLight() {
    LoopTrackCs* track = LoopTrackCs::looptrackCs.get();
    return track ? track->directionLight.get() : nullptr;
}
[[maybe_unused]] const bool kFinishLightProvided = race::ProvideFinishLight(&LiveTrackLight);

// The opponent runners (race/) take the race speed and measure their distance to the hero.
std::optional<float> LiveRaceSpeed() {
    LoopTrackCs* track = LoopTrackCs::looptrackCs.get();
    if (!track) return std::nullopt;
    return static_cast<float>(track->characterSpeed);
}
engine::Transform* LiveHero() {
    engine::GameObject* hero = LoopTrackCs::MyHeroTransform.get();
    return hero ? &hero->transform() : nullptr;
}
[[maybe_unused]] const bool kTrackProvided = race::ProvideTrack(&LiveRaceSpeed, &LiveHero);

}  // namespace

void LoopTrackCs::Awake() {
    mute::mute1 = progress::BoolText::ReadStored(GameEnums::isMuted, "false");
    looptrackCs = this;
}

void LoopTrackCs::OnDestroy() {
    // Cleared only while it still points here: a builder that woke up before this one was
    // destroyed has already taken the slot and must keep it.
    if (looptrackCs.get() == this) looptrackCs.reset();
}

void LoopTrackCs::Start() {
    playerPos2 = engine::GameObject::Find("PlayerPos2");
    playerStartPos = engine::GameObject::Find("PlayerStartPos");
    ChartoLoad = characterSelTween::charSelected.empty() ? std::string("Player1")
                                                         : characterSelTween::charSelected;
    if (MenuPage::isSinglePlayer) createPlayer();
    findRunnerParts();
    if (missionsScript::missionsEnabled && missionsScript::mee)
        StartMission(missionsScript::mee->currentWord());

    // Drawn once per run, so chooseSegment follows one list throughout. The number later indexes
    // AllTracksDataList unchecked, so kDrawnThemeLists may not exceed its seven entries, and
    // ThemeLists() must supply at least seven.
    AllTracksRandomNum = engine::Random::Range(0, run::track::kDrawnThemeLists);
    const auto& lists = run::track::ThemeLists();
    for (std::size_t i = 0; i < AllTracksDataList.size(); ++i)
        AllTracksDataList[i].TrackData = lists[i];
    // The first theme of list 1 (2) is taken as a segment index as it stands; the first cycle
    // replaces it anyway.
    randomTheme = AllTracksDataList[1].TrackData.front();

    if (auto* light = engine::GameObject::Find("Directional light"))
        directionLight = light->GetComponent<engine::Light>();
    if (AdManager::instance) AdManager::instance->RunActions(AdManager::PageType::InGame, 1, 0);
    if (engine::Image* overlay = loadImage.get()) {
        overlay->fillAmount = 1.f;
        // The tween runs on after Start has returned, so its callback holds a Ref and tests it at
        // each step.
        engine::Ref<engine::Image> keep = overlay;
        engine::Tween::Value(&gameObject(), 1.f, 0.f)
            .Time(0.5f)
            .Ease(engine::EaseType::Linear)
            .OnUpdate([keep](float v) {
                if (keep) keep->fillAmount = v;
            })
            .Start();
    }
}

void LoopTrackCs::createPlayer() {
    const engine::Prefab* prefab = engine::Resources::Load(ChartoLoad);
    if (!prefab && ChartoLoad != "Player1") {
        // An unknown character name must not leave the run without a runner.
        engine::Debug::LogWarning("LoopTrackCs: no character \"", ChartoLoad, "\", using Player1");
        ChartoLoad = "Player1";
        prefab = engine::Resources::Load(ChartoLoad);
    }
    if (!prefab) return;
    engine::GameObject* obj = engine::Instantiate(prefab);
    if (!obj) return;
    playerObj = obj;
    // A template may carry several runner behaviours; those that are not a TrackRunner are
    // switched off here.
    for (auto* runner : obj->GetComponents<BasePlayerForMulti>())
        runner->setEnabled(dynamic_cast<run::TrackRunner*>(runner) != nullptr);
    if (playerStartPos) obj->transform().setPosition(playerStartPos->transform().position());
}

void LoopTrackCs::findRunnerParts() {
    engine::GameObject* runner = playerObj.get();
    if (!runner) {
        engine::Debug::LogWarning("LoopTrackCs: no runner in the scene");
        return;
    }
    Player = runner;
    runner->name = "Player";
    // "AJ" belongs to the character; look inside the runner first so that other runners made from
    // the same templates never lend theirs.
    engine::Transform* aj = runner->transform().Find("AJ");
    if (aj) {
        Aj = &aj->gameObject();
    } else {
        Aj = engine::GameObject::Find("AJ");
    }
    if (runner->transform().childCount() > 0)
        PlayerChild = &runner->transform().GetChild(0)->gameObject();
    if (ShieldEffect && Aj) {
        engine::Transform& shield = ShieldEffect->transform();
        // Parented first, because the offset and scale that follow are local to AJ.
        shield.SetParent(&Aj->transform(), false);
        shield.setLocalPosition({0, 0.7f, 0});
        shield.setLocalScale({1.5f, 1.5f, 1.5f});
        ShieldEffect->SetActive(false);
    }
}

void LoopTrackCs::Update() {
    if (MenuPage::isSinglePlayer) return;
    if (run::TrackRunner* runner = run::TrackRunner::Live()) runner->ShowRaceMarker();
}

// bool1 tells which half of the cycle comes next. From false, the first call chooses a segment,
// say 5, and places copy 1 of it; the second places copy 2 of 5 and raises ComingTimes. In a race
// the index already in randomTheme is placed, with no choice made here.
void LoopTrackCs::TrackChanger() {
    if (!bool1) {
        bool1 = true;
        bool2 = true;
        if (MenuPage::isSinglePlayer) {
            speedUpRunner();
            if (!isSpecialTheme) chooseSegment();
        }
        restOfThemes(track1);
        return;
    }
    bool1 = false;
    bool2 = false;
    // Runs before the placement: the power-up hangs on copy 2's anchor for this index and travels
    // with the segment when restOfThemes moves it.
    if (MenuPage::isSinglePlayer) ManagePowerUps();
    ++ComingTimes;
    restOfThemes(track2);
    if (allStartThemes) allStartThemes->SetActive(false);
}

void LoopTrackCs::speedUpRunner() {
    run::TrackRunner* runner = run::TrackRunner::Live();
    if (!runner || !run::track::ShouldSpeedUp(runner->ForwardSpeed())) return;
    runner->SpeedUp(run::track::kSpeedStep, run::track::kAnimSpeedStep);
    playerGoingSpeed = runner->ForwardSpeed();
}

void LoopTrackCs::chooseSegment() {
    const auto& list = AllTracksDataList[static_cast<std::size_t>(AllTracksRandomNum)].TrackData;
    // ComingTimes counts finished cycles, so the first choice of a run sees 0; numm is carried
    // from one choice to the next.
    const run::track::SegmentChoice next =
        run::track::ChooseSegment(randomTheme, ComingTimes, numm, list);
    randomTheme = next.randomTheme;
    numm = next.numm;
}

void LoopTrackCs::restOfThemes(Tracks& segments) {
    if (Testpath >= 0) randomTheme = Testpath;
    engine::GameObject* segment = At(segments.themes, randomTheme);
    // A missing segment leaves NextTrackPos and lastTheme as they were, so the next placement
    // joins at the same point and no gap opens.
    if (!segment) {
        engine::Debug::LogError("LoopTrackCs: no segment ", randomTheme, " to place");
        return;
    }
    segment->SetActive(true);
    if (NextTrackPos) segment->transform().setPosition(NextTrackPos->transform().position());
    if (segment->transform().childCount() > 0)
        NextTrackPos = &segment->transform().GetChild(0)->gameObject();
    lastTheme = segment;
}

// A series of filters. With totalTracks at 17, indices 17 and 18 get nothing; then two of five
// draws stop here without touching the countdown.
void LoopTrackCs::ManagePowerUps() {
    if (randomTheme > totalTracks - 1) return;
    if (engine::Random::Range(0, 5) < 2) return;
    --powerupDelayCount;
    if (missionsScript::missionsEnabled) {
        const int level = missionsScript::missionNumber;
        // Missions below 10 pass whenever they get this far; later ones wait for the countdown.
        // Reset to 2, the count goes 1, then 0, so every second pass gets through, and above
        // mission 30 every fourth.
        const bool go = level < 10 || powerupDelayCount <= 0;
        if (!go) return;
        powerupDelayCount = level > 30 ? 4 : 2;
        starsCalculations();
        return;
    }
    // Only a placed power-up resets the count. The early returns below leave it at 0 or less, so
    // the next pass tries again.
    if (powerupDelayCount > 0) return;
    missionsScript* missions = missionsScript::mee.get();
    if (!missions || missions->powerUps_NoMissions.empty()) return;
    const int count = static_cast<int>(missions->powerUps_NoMissions.size());
    engine::GameObject* anchor = At(track2.boosterPlaces, randomTheme);
    if (!anchor) return;
    int b = engine::Random::Range(0, count);
    // The first power-up in the list is barred from RestrictTracks. With four entries the second
    // draw covers 1 to 3, so it cannot give the barred one again.
    if (b == 0) {
        engine::GameObject* holder = At(track2.themes, randomTheme);
        const bool restricted = std::any_of(
            RestrictTracks.begin(), RestrictTracks.end(),
            [holder](const engine::Ref<engine::GameObject>& r) { return r.get() == holder; });
        if (restricted) {
            if (count == 1) return;  // the only power-up may not go here
            b = engine::Random::Range(1, count);
        }
    }
    engine::GameObject* powerUp = missions->powerUps_NoMissions[static_cast<std::size_t>(b)].get();
    if (!powerUp) return;
    powerUp->transform().SetParent(&anchor->transform(), false);
    powerUp->transform().setLocalPosition({0, 0, 0});
    powerupDelayCount = 2;
}

void LoopTrackCs::starsCalculations() {
    // Only a segment that really carries the mission's item (or gets its letter) is an offer the
    // player can miss.
    if (!offersMissionItem(randomTheme)) return;
    ++timesMissionObjsShowing;
    starsToGive = missions::StarsFor(collectObjsCountForStars, timesMissionObjsShowing);
}

void LoopTrackCs::DeactivePrevTheme() {
    engine::GameObject* previous = lastTheme.get();
    engine::GameObject* flight = At(track1.themes, run::track::kFlightSegment);
    if (!previous || !flight) return;
    // Off before on: if the flight segment of copy 1 was itself placed last, it must end up
    // active.
    previous->SetActive(false);
    flight->SetActive(true);
    // NextTrackPos stays on the replaced segment's end anchor, so the chain goes on from there.
    flight->transform().setLocalPosition(previous->transform().localPosition());
}
