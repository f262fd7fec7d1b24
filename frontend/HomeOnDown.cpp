/*
 * A press schedules loadLevel by its registered name; that starts the load.
 */
#include "frontend/HomeOnDown.h"

#include "engine/core/SceneManager.h"

void HomeOnDown::OnMouseDown() {
    Invoke("loadLevel", 0.3f);
}

void HomeOnDown::loadLevel() {
    engine::SceneManager::LoadSceneAsync("characterSelection");
}
