// Dailyrewardscript — the daily reward popup: one of its designs in turn on each opening, the
// claim buttons 3 s after it became visible (time behind the menu advert not counted), 1000 coins
// for a claim or 2000 after a watched rewarded video. The session controller opens it once per run
// as the launch popup (EnableDailyrewardpopup); the next design is kept in "Dailyrewardpopup".
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class Dailyrewardscript : public engine::Behaviour {
  public:
    static inline engine::Ref<Dailyrewardscript> Obj;
    static void ResetClassState() { Obj.reset(); }
    LR_CLASS_STATE(Dailyrewardscript);

    static constexpr int kClaimCoins = 1000;
    static constexpr int kVideoCoins = 2000;
    static constexpr float kClaimDelay = 3.f;  // seconds of visible popup before the claim buttons

    std::vector<engine::Ref<engine::GameObject>> Rewardpopuptypes;
    std::vector<engine::Ref<engine::GameObject>> Allclaimsbuttons;
    // The popup itself (this behaviour's object unless the scene sets another).
    engine::Ref<engine::GameObject> Popup;
    int Popuptype = 0;
    int Sessioncount = 0;
    bool Popupopened = false;
    float timervalue = 0;

    void EnableDailyrewardpopup();
    void Open();
    void EnableAllcalimsbuttons();
    void ClaimRewardbuttonfunction();
    void Watchvideorewardbuttonfunction();
    void CompleteMethod();

    void Awake() override;
    void OnEnable() override { Popupopened = true; }
    void OnDisable() override { Popupopened = false; }
    void OnDestroy() override;
    void Update() override;

  private:
    engine::GameObject* popup();
    void Close();
};
