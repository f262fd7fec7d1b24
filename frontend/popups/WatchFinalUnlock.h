// WatchFinalUnlock — chooses the character that the watch-video offer unlocks.
//
// `unlockCarIndex` names characters: entries 0 to 2 are the candidates whose lock state is read,
// entry 3 a fourth offer used in the rotation. CheckMyCarsData() picks an entry (`randMcar`):
//   - all three candidates locked: the rotation MCount, so offers in one run go 0, 1, 2, 3, 0 ...
//   - one locked: that one; two locked: either, with even odds;
//   - none locked: no offer (false).
// The chosen character (chosenCharacter(), which the offer takes as its Upgradeindex) has its
// picture shown. MCount lives
// for the run of the game.
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

class WatchFinalUnlock : public engine::Behaviour {
  public:
    static inline engine::Ref<WatchFinalUnlock> mee;
    static inline int MCount = 0;
    static void ResetClassState() {
        mee.reset();
        MCount = 0;
    }
    LR_CLASS_STATE(WatchFinalUnlock);

    std::vector<int> unlockCarIndex{1, 2, 3, 4};
    std::vector<engine::Ref<engine::GameObject>> Upgrade_img;
    int randMcar = 0;
    std::vector<int> charLockList;

    bool CheckMyCarsData();
    // unlockCarIndex[randMcar], or -1.
    int chosenCharacter() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
};
