/*
 * Fills the panel from the in-memory profile each time it is enabled, so a change made while it is
 * open shows at the next enabling. Any widget may be unset and is then skipped.
 */
#include "online/widgets/profileData.h"

#include "engine/core/SceneManager.h"
#include "engine/ui/Text.h"
#include "online/auth/AuthController.h"
#include "progress/SaveData.h"

void profileData::OnEnable() {
    const SaveData& profile = SaveData::Instance();
    if (profile.logedin) {
        if (LoginButton) LoginButton->SetActive(false);
        if (other1) other1->SetActive(true);
        if (email) email->text = profile.email;
        if (username) username->text = profile.username;
    } else {
        if (LoginButton) LoginButton->SetActive(true);
        if (other1) other1->SetActive(false);
    }
    // Signed-out players see their coins too.
    if (candies) candies->text = std::to_string(profile.UserCoins);
}

void profileData::gotomenu() {
    engine::SceneManager::LoadScene("Menu");
}

void profileData::OpenAccount() {
    if (AuthController::instance) AuthController::instance->OpenPage();
}
