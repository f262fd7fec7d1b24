// RankingBoard — the race's end on screen: places, names and distances, then the result page.
//
// On an object of the race scene, with `panel` (hidden until the end) and `lines` (a UI text
// object). When the race is Finished it ranks the racers (race/RaceRanking.h), puts the first
// three on the podium (PelkMultiManager::changePosBasedOnRank), shows one line per racer, and
// after `resultDelay` seconds loads `resultScene` when that scene exists. The podium mutes the
// sound (mute1); leaving the race scene puts the stored mute setting back.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "race/RaceRanking.h"

namespace race {

class RankingBoard : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> panel;
    engine::Ref<engine::GameObject> lines;  // carries an engine::Text
    float resultDelay = 4.f;
    std::string resultScene = "TryAgain";

    // The standings shown (empty until the race is Finished).
    const std::vector<Standing>& standings() const { return standings_; }

    void Start() override;
    void Update() override;
    void OnDestroy() override;
    const engine::MethodTable& methodTable() const override;

    void toResultPage();

  private:
    void show();
    std::vector<Standing> standings_;
    bool shown_ = false;
};

}  // namespace race
