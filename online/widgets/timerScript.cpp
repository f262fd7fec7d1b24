/*
 * Reloads the save, then shows either the timer or the sign-in button by the profile's flag, both
 * at start and at every enabling.
 */
#include "online/widgets/timerScript.h"

#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"

void timerScript::Start() {
    SaveLoadManager::LoadGame();
    updateStats();
}

void timerScript::OnEnable() {
    SaveLoadManager::LoadGame();
    updateStats();
}

void timerScript::updateStats() {
    const bool signedIn = SaveData::Instance().logedin;
    if (Timer) Timer->SetActive(signedIn);
    if (Loginbutton) Loginbutton->SetActive(!signedIn);
}

void timerScript::gotomenu() {
    if (LoginMenu) LoginMenu->SetActive(true);
}
