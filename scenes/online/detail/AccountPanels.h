// The account page's smaller panels (loading, popup, log, phone sign-in, password change and
// reset, no internet) and the button helper the page builder shares with them.
#pragma once

#include <string>

#include "scenes/online/OnlineWidgets.h"

class AuthController;

namespace engine {
class Button;
}

namespace scenes::online {

// A canvas button that calls one of the controller's page operations.
engine::Button* Action(engine::GameObject* parent, const std::string& name,
                       const std::string& label, const UiPlace& place, const engine::Color& face,
                       AuthController* c, void (AuthController::*op)(), int order = 0);

void BuildAccountPanelsMore(engine::GameObject* page, AuthController* c);

}  // namespace scenes::online
