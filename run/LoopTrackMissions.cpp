// LoopTrackCs, the missions part: star counts, and the letters of word missions offered one at a
// time on the segments ahead. Registers the track's pieces that the mission controller reads.
#include <algorithm>
#include <string>

#include "engine/core/Transform.h"
#include "missions/MissionStage.h"
#include "missions/MissionTable.h"
#include "missions/missionsScript.h"
#include "run/LoopTrackCs.h"

namespace {

engine::GameObject* At(const std::vector<engine::Ref<engine::GameObject>>& list, int index) {
    if (index < 0 || index >= static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

// Searches the children depth first; the root's own tag is not tested. A switched-off child is
// skipped with its whole subtree, as the player cannot meet what lies in it.
bool HasTagged(const engine::Transform& t, const std::string& tag) {
    for (int i = 0; i < t.childCount(); ++i) {
        const engine::Transform* child = t.GetChild(i);
        if (!child->gameObject().activeSelf()) continue;
        if (child->gameObject().tag == tag || HasTagged(*child, tag)) return true;
    }
    return false;
}

bool TrackLive() {
    return static_cast<bool>(LoopTrackCs::looptrackCs);
}
int TrackStars() {
    return LoopTrackCs::looptrackCs ? LoopTrackCs::looptrackCs->starsToGive : 0;
}
void TrackStartMission(const std::string& word) {
    if (LoopTrackCs* track = LoopTrackCs::looptrackCs.get()) track->StartMission(word);
}
[[maybe_unused]] const bool kTrackPiecesProvided =
    missions::ProvideTrackPieces({&TrackLive, &TrackStars, &TrackStartMission});

}  // namespace

// Hides the letters too, so none from the previous word stays on the track. An empty word marks a
// mission without one, and offersMissionItem chooses its branch by that.
void LoopTrackCs::StartMission(const std::string& missionWord) {
    timesMissionObjsShowing = 0;
    collectObjsCountForStars = 0;
    starsToGive = missions::StarsFor(0, 0);
    word = missionWord;
    totlaitems = static_cast<int>(word.size());
    test1 = false;
    for (auto& letter : alphabets)
        if (letter) letter->SetActive(false);
}

// More than a query: in a word mission it first tries to put the next letter on the anchor of copy
// 2, the copy TrackChanger is about to place, and test1 is then the answer.
bool LoopTrackCs::offersMissionItem(int segmentIndex) {
    if (!word.empty()) {
        offerLetter(At(track2.boosterPlaces, segmentIndex));
        return test1;
    }
    const missionsScript* missions = missionsScript::mee.get();
    const engine::GameObject* segment = At(track2.themes, segmentIndex);
    const std::string item = missions ? missions::KindItem(missions->currentKind()) : "";
    if (item.empty() || !segment) return false;
    return HasTagged(segment->transform(), item);
}

void LoopTrackCs::offerLetter(engine::GameObject* anchor) {
    const missionsScript* missions = missionsScript::mee.get();
    if (!missions || !anchor) return;
    const std::size_t next = missions->collectedLetters().size();
    if (next >= word.size()) return;
    // The number of collected letters is the index of the next one. With "CAT" and one letter
    // collected, next is 1 and 'A' - 'A' gives entry 0; 'T' would give 19. A character outside the
    // list yields null and no offer.
    engine::GameObject* letter = At(alphabets, word[next] - 'A');
    if (!letter) return;
    // A letter still ahead of the runner stays where it is; one left behind comes forward.
    if (test1 && letter->activeSelf() && Player &&
        letter->transform().position().z > Player->transform().position().z)
        return;
    letter->transform().SetParent(&anchor->transform(), false);
    letter->transform().setLocalPosition({0, 0, 0});
    letter->SetActive(true);
    test1 = true;
}

// Booster anchors share their segment's index, so the place of lastTheme in either copy finds its
// anchor; null when it is in neither.
engine::GameObject* LoopTrackCs::lastAnchor() const {
    for (const Tracks* copy : {&track1, &track2}) {
        const auto& themes = copy->themes;
        const auto it = std::find_if(themes.begin(), themes.end(),
                                     [this](const auto& t) { return t.get() == lastTheme.get(); });
        if (it != themes.end())
            return At(copy->boosterPlaces, static_cast<int>(it - themes.begin()));
    }
    return nullptr;
}

void LoopTrackCs::NewCheck() {
    // Cleared first so that the letter is placed afresh and test1 reports whether this call
    // offered one; without an offer the counts stay as they are.
    test1 = false;
    engine::GameObject* anchor = lastAnchor();
    offerLetter(anchor);
    if (test1) {
        ++timesMissionObjsShowing;
        starsToGive = missions::StarsFor(collectObjsCountForStars, timesMissionObjsShowing);
    }
}

void LoopTrackCs::MissionItemPicked() {
    ++collectObjsCountForStars;
    starsToGive = missions::StarsFor(collectObjsCountForStars, timesMissionObjsShowing);
}

void LoopTrackCs::LetterPicked(engine::GameObject& letter) {
    missionsScript* missions = missionsScript::mee.get();
    if (!missions || word.empty() || letter.name.empty()) return;
    // Hidden before NewCheck, because a letter has one object: in a word such as "BOOK" the second
    // O switches the same object on again.
    letter.SetActive(false);
    test1 = false;
    MissionItemPicked();
    // Read before LetterCollected, which can advance the mission. The item is counted before that
    // call too, so it still belongs to the old mission.
    const int mission = missionsScript::missionNumber;
    missions->LetterCollected(letter.name[0]);
    // The word's last letter moved the run on to the next mission, which starts its own count.
    if (mission == missionsScript::missionNumber) NewCheck();
}
