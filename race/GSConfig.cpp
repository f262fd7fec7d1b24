/*
 * Fills the service ids from the settings and lets a sign-in start the race the mode page is
 * waiting for.
 */
#include "race/GSConfig.h"

#include "engine/core/SceneManager.h"
#include "platform/Settings.h"
#include "race/MultiSetup.h"

void GSConfig::LoadIds(const platform::Settings& settings) {
    // The leaderboard sits at index 0, so an index equals its achievement number: ids[20] is
    // ACH_20.
    const std::array<std::string*, 21> ids = Ids();
    *ids[0] = settings.GetString("gameServices.leaderboard", "");
    for (std::size_t i = 1; i < ids.size(); ++i)
        *ids[i] = settings.GetString("gameServices.achievement" + std::to_string(i), "");
}

void GSConfig::authenticationSucceededEvent(std::string /*param*/) {
    isSignG = true;
    const bool waitingForRace =
        MultiSetup::myWorkIs == "quickrace" || MultiSetup::myWorkIs == "runWithFriends";
    if (waitingForRace && engine::SceneManager::GetActiveScene().name == "selectYourGameMode")
        MultiSetup::runwithFrndsFun();
}
