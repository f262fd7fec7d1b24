/*
 * Passes the seventh day's press to DailyReward::getReward, which sets the claim day back to 1.
 */
#include "online/dailyreward/checkWinner.h"

#include "engine/ui/Button.h"
#include "online/dailyreward/DailyReward.h"

void checkWinner::OnPress() {
    if (!isActiveAndEnabled() || !DR) return;
    if (button && !button->IsInteractable()) return;
    DR->getReward(7);
}
