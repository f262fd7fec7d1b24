// AccountPage — the account controller's object for the first scene: the controller with its page
// (sign in, sign up, signed-in profile, settings, phone sign-in, password change and reset, the
// popup, the log window, the loading and no-internet notices) as a hidden overlay canvas of its
// own, so the page lives as long as the controller and opens over whatever scene is showing.
#pragma once

namespace engine {
class GameObject;
}

namespace scenes::online {

engine::GameObject* BuildAccountController();

}  // namespace scenes::online
