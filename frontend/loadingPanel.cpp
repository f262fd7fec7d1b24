/*
 * Saves before it loads, since the reverse order would replace unsaved changes with the older
 * file.
 */
#include "frontend/loadingPanel.h"

#include "progress/SaveLoadManager.h"

void loadingPanel::OnDisable() {
    SaveLoadManager::SaveGame();
    SaveLoadManager::LoadGame();
}
