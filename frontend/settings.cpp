/*
 * Handles mouse presses on the screen by picking the object under the pointer and acting on its
 * name.
 */
#include "frontend/settings.h"

#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/interaction/PointerPick.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"

void settings::Start() {
    // If the scene has no object named "mute", audioBtn stays unset.
    if (engine::GameObject* button = engine::GameObject::Find("mute"))
        audioBtn = button->GetComponent<engine::Image>();
}

void settings::Update() {
    if (!engine::Input::GetMouseButtonDown(0)) return;
    auto picked = engine::PickAt(engine::Camera::main(), engine::Input::mousePosition());
    if (!picked) return;
    // A miss returns earlier, so both fields keep the last successful pick.
    ray = picked->ray;
    hit = picked->hit;
    const std::string& name = picked->gameObject->name;
    if (name == "Home") engine::SceneManager::LoadScene("Menu");
    if (name == "Mg") engine::Debug::Log("more games");
}
