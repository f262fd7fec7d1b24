#include "frontend/AttractMode.h"

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "frontend/MenuPage.h"
#include "platform/Application.h"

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
    if (engine::Input::anyKeyDown() || engine::Input::GetMouseButton(0) ||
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
