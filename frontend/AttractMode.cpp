#include "frontend/AttractMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "frontend/MenuPage.h"
#include "platform/Application.h"
#include "promo/AdManager.h"

namespace frontend {

void AttractMode::Awake() {
    idleSeconds = static_cast<float>(
        platform::Application::settings().GetDouble("attract.idleSeconds", kDefaultIdleSeconds));
}

void AttractMode::Update() {
    if (started_ || idleSeconds <= 0 || !startDemo) return;
    // The count starts once the page has come in: the splash and the page's entry are not idling.
    const MenuPage* page = gameObject().GetComponent<MenuPage>();
    if (page && !page->created()) return;
    // A popup over the menu waits for the player's answer: the demo never starts under it (it
    // would stay up on the run and come back with the menu).
    const bool popupUp = AdManager::instance && AdManager::instance->Checkanyactivepopupmethod();
    if (popupUp || engine::Input::anyKeyDown() || engine::Input::GetMouseButton(0) ||
        engine::Input::GetMouseButtonUp(0)) {
        idle_ = 0;
        return;
    }
    idle_ += engine::Time::unscaledDeltaTime();
    if (idle_ < idleSeconds) return;
    started_ = true;
    startDemo();
}

}  // namespace frontend
