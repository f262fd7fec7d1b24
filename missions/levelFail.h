// levelFail — the result page of the scene "TryAgain", which ends every run.
//
// The run scene is gone by the time the page runs, so the run HUD copies what the page needs into
// the class-level `endedRun` at the moment the run fails (the runner stopped, the run's coins, the
// camera's distance). On the first GUI pass in which that run's runner is stopped the page pays out
// once: the coins go onto "CoinsEarned", the best distance into "Distanceata" (the run's own
// distance on a first run ever). It shows the best distance, the run's distance (10 for a run of 0
// or less) and the coin total, plays its entry animation, reports itself to the promotion
// controller (level `levelNum` - 1, which then rises by one per page for the whole program), and
// acts on the name of the object a tap hits:
//   "replay" "CharSelection" "home"   through "LoadingScene" to the run, characters, menu, with
//                                      the fill ring running while the next scene loads; after a
//                                      race (race mode) "replay" races again ("Game") and the
//                                      character page's play leads to a race too
//   "missions" "Mode"                 to the level selection / game-mode page 0.3 s later
//                                      ("missions" turns race mode off: a missions run is a
//                                      single-player run)
//   "mg"                              the more-games link, the main menu's
//   "fbSHARE"                         sharing (nothing visible until the promotion controller has
//                                      its sharing offers)
// Two of the three `Buttons` show, chosen by mode: outside the missions mode entry 0 and 2, in it
// entry 2 at the first place and entry 1 at the second.
#pragma once

#include <array>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision.h"

namespace engine {
class Image;
}

namespace missions {

// The ended run, as the HUD left it when the run failed.
struct EndedRun {
    bool stopped = false;  // the runner had stopped (always so after a death)
    int coins = 0;         // the HUD's coin count
    int distance = 0;      // the camera's distance count
    int keysRevives = 0;   // revives paid with keys
    int videoRevives = 0;  // revives earned by a video
};

// One paid-out run, as the result page banked it (for reports).
struct PaidRun {
    EndedRun run;
    int payout = 0;      // coins added to the total
    int totalAfter = 0;  // the stored coin total after the payout
    int bestAfter = 0;   // the stored best distance after it
};

}  // namespace missions

class levelFail : public engine::Behaviour {
  public:
    using EndedRun = missions::EndedRun;

    static inline engine::Ref<levelFail> mee;
    static inline int levelNum = 1;
    static inline EndedRun endedRun;
    // Every run paid out since the program started, in order.
    static inline std::vector<missions::PaidRun> paidRuns;
    static void ResetClassState() {
        mee.reset();
        levelNum = 1;
        endedRun = {};
        paidRuns.clear();
    }
    LR_CLASS_STATE(levelFail);

    // --- Scene-set ---
    engine::Ref<engine::GameObject> highTxt, Distance, Coins;  // text meshes
    std::array<engine::Ref<engine::GameObject>, 3> Buttons;
    engine::Ref<engine::GameObject> BackHitt;
    engine::Ref<engine::GameObject> bg1;
    std::vector<engine::Ref<engine::GameObject>> allElements;
    engine::Ref<engine::Image> loadImage;  // radial fill shown while the next scene loads

    // --- Page state ---
    int TotalCoins = 0;
    int TotalDistancePrev = 0;
    int TotalDistance = 0;
    int BestDistance = 0;
    float _dealy = 0.5f;
    bool tempBool = false;
    engine::Ray ray;
    engine::RaycastHit hit;

    void gotoGameSingle();
    void gotoCharSelection();
    void gotoToMenu();
    void gotoToMode();
    void gotoToMissions();
    void RotateAmount(float currentVal);
    void distanceFun() {}
    void AfterDelay() {}

    // Acts on a tap that hit the object named `name` (the tap table above).
    void OnTapped(const std::string& name);

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnGUI() override;
    void OnDestroy() override;

    const engine::MethodTable& methodTable() const override;

  private:
    engine::Coroutine showAdvertNextFrame();
    void playEntryAnimation();
    void chooseButtons();
    void reportPage();
    void offerPopups(int level);
    void payout();
    void postRecordIfSignedIn();
    void startFillRing();
    void showTexts();
};
