/*
 * Picks an entry of `unlockCarIndex` to offer, judged by the stored lock states, and shows its
 * picture. CheckMyCarsData() must return true before chosenCharacter() is used: after a false
 * result `randMcar` may still hold a drawn number that stands for no offer.
 */
#include "frontend/popups/WatchFinalUnlock.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "promo/PopupMotion.h"

void WatchFinalUnlock::Awake() {
    mee = this;
    engine::Debug::Log("WatchFinalUnlock ready");
}

void WatchFinalUnlock::OnDestroy() {
    if (mee.get() == this) mee.reset();
}

void WatchFinalUnlock::OnDisable() {
    for (std::size_t i : {std::size_t(1), std::size_t(2)})
        if (i < Upgrade_img.size()) promo::SetShown(Upgrade_img[i].get(), false);
}

bool WatchFinalUnlock::CheckMyCarsData() {
    charLockList = PrefsX::GetIntArray(GameEnums::charsLockStatus, 0, 11);
    std::string locked;
    bool allLocked = true;
    // `locked` collects positions in unlockCarIndex as digits, not character numbers: if just the
    // first candidate is unlocked, it becomes "12".
    for (int p = 0; p < 3 && p < static_cast<int>(unlockCarIndex.size()); ++p) {
        const int character = unlockCarIndex[p];
        const bool unlocked =
            PrefsX::ElementOr(charLockList, static_cast<std::size_t>(character), 0) == 1;
        if (unlocked)
            allLocked = false;
        else
            locked += static_cast<char>('0' + p);
    }
    randMcar = engine::Random::Range(1, 4);
    // The size test matters when unlockCarIndex has fewer than three entries, since allLocked can
    // then be true without three candidates.
    if (allLocked && locked.size() == 3) {
        if (MCount > 3) MCount = 0;
        randMcar = MCount;
        MCount = (MCount + 1) % 4;
    } else {
        const int r = engine::Random::Range(0, 4);
        engine::Debug::Log("MrandMcar ", r);
        if (locked.empty()) return false;
        // With "02", an even r gives entry 0 and an odd r entry 2; subtracting '0' turns the digit
        // back into an index.
        randMcar = locked.size() == 1 ? locked[0] - '0' : locked[r % 2 == 0 ? 0 : 1] - '0';
    }
    // The rotation can yield 3, which a list of three entries lacks; MCount has already moved on
    // by then.
    if (randMcar < 0 || randMcar >= static_cast<int>(unlockCarIndex.size())) return false;
    engine::Debug::Log("CarDataUnlock ", locked, " ", locked.size());
    engine::Debug::Log("Final CarDataUnlock ", randMcar);
    if (randMcar < static_cast<int>(Upgrade_img.size()))
        promo::SetShown(Upgrade_img[randMcar].get(), true);
    return true;
}

int WatchFinalUnlock::chosenCharacter() const {
    return randMcar >= 0 && randMcar < static_cast<int>(unlockCarIndex.size())
               ? unlockCarIndex[static_cast<std::size_t>(randMcar)]
               : -1;
}
