// GSConfig — the configured ids of the platform's game services, and the sign-in hook.
//
// The leaderboard id `LB_1` and the twenty achievement ids `ACH_1` .. `ACH_20` are account
// settings, filled at program start from the game's settings by LoadIds (keys
// "gameServices.leaderboard" and "gameServices.achievement1" .. "gameServices.achievement20", empty
// by default); nothing reads them. `authenticationSucceededEvent` handles the platform's sign-in
// success event: it marks the player signed in and, when the game-mode page is waiting for a race
// with friends, starts it.
#pragma once

#include <array>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"

namespace platform {
class Settings;
}

class GSConfig : public engine::Behaviour {
  public:
    static inline std::string LB_1;
    static inline std::string ACH_1, ACH_2, ACH_3, ACH_4, ACH_5, ACH_6, ACH_7, ACH_8, ACH_9, ACH_10;
    static inline std::string ACH_11, ACH_12, ACH_13, ACH_14, ACH_15, ACH_16, ACH_17, ACH_18,
        ACH_19, ACH_20;
    // True once a game-services sign-in succeeded.
    static inline bool isSignG = false;
    // Every id back to empty (LoadIds fills them again) and signed out.
    static void ResetClassState() {
        for (std::string* id : Ids()) id->clear();
        isSignG = false;
    }
    LR_CLASS_STATE(GSConfig);

    static void LoadIds(const platform::Settings& settings);
    // The leaderboard id, then ACH_1 .. ACH_20.
    static std::array<std::string*, 21> Ids() {
        return {&LB_1,   &ACH_1,  &ACH_2,  &ACH_3,  &ACH_4,  &ACH_5,  &ACH_6,
                &ACH_7,  &ACH_8,  &ACH_9,  &ACH_10, &ACH_11, &ACH_12, &ACH_13,
                &ACH_14, &ACH_15, &ACH_16, &ACH_17, &ACH_18, &ACH_19, &ACH_20};
    }

    void authenticationSucceededEvent(std::string param);
    static void checkAchievments() {}

    LR_METHODS(GSConfig, {"authenticationSucceededEvent", &GSConfig::authenticationSucceededEvent})
};
