// Watchvideoupgradescript — the offer to watch a video and unlock a character for good.
//
// The controller opens it after the levels listed in Watchvideoupgradelevelcomplete
// (CheckUpgradeUnlockPopup through promo/PopupLinks.h). Open(kind) asks WatchFinalUnlock for a
// locked character and shows nothing when none is left; otherwise the panel slides in, the claim
// buttons spring in after four seconds, and the controller's Sessionpopupopened is set. Watching
// the rewarded video to its end unlocks the character in "locksStatus" and closes the offer; a
// video not finished unlocks nothing and leaves it open. Closing releases the controller's pending
// unlock callback once, and on the character page reloads it so the new lock state shows.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class Watchvideoupgradescript : public engine::Behaviour {
  public:
    enum Watchvideopopuptype { None = 0, Sessionbased = 1, Levelcompeltebased = 2 };

    static inline engine::Ref<Watchvideoupgradescript> Obj;
    static void ResetClassState() { Obj.reset(); }
    LR_CLASS_STATE(Watchvideoupgradescript);

    engine::Ref<engine::GameObject> Rewardpopuptypes;
    engine::Ref<engine::GameObject> Allclaimsbuttons;
    int Upgradeindex = 0;
    bool Popupopened = false;
    int Popuptype = 0;
    std::vector<int> charLockList;

    bool Open(int temp);
    void WatchvideoUpgradebuttonfunction();
    void CompleteMethod();
    void Closebuttonfunction();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    LR_METHODS(Watchvideoupgradescript,
               {"WatchvideoUpgradebuttonfunction",
                &Watchvideoupgradescript::WatchvideoUpgradebuttonfunction},
               {"Closebuttonfunction", &Watchvideoupgradescript::Closebuttonfunction},
               {"Close", &Watchvideoupgradescript::Closebuttonfunction})

  private:
    bool started_ = false;
};
