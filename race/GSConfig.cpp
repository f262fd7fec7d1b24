#include "race/GSConfig.h"

#include <array>

#include "engine/core/SceneManager.h"
#include "platform/Settings.h"
#include "race/MultiSetup.h"

void GSConfig::LoadIds(const platform::Settings& settings) {
    LB_1 = settings.GetString("gameServices.leaderboard", "");
    const std::array<std::string*, 20> achievements{
        &ACH_1,  &ACH_2,  &ACH_3,  &ACH_4,  &ACH_5,  &ACH_6,  &ACH_7,  &ACH_8,  &ACH_9,  &ACH_10,
        &ACH_11, &ACH_12, &ACH_13, &ACH_14, &ACH_15, &ACH_16, &ACH_17, &ACH_18, &ACH_19, &ACH_20};
    for (std::size_t i = 0; i < achievements.size(); ++i)
        *achievements[i] =
            settings.GetString("gameServices.achievement" + std::to_string(i + 1), "");
}

void GSConfig::authenticationSucceededEvent(std::string /*param*/) {
    isSignG = true;
    const bool waitingForRace =
        MultiSetup::myWorkIs == "quickrace" || MultiSetup::myWorkIs == "runWithFriends";
    if (waitingForRace && engine::SceneManager::GetActiveScene().name == "selectYourGameMode")
        MultiSetup::runwithFrndsFun();
}
