// ProfileWidgets — the online corner of a page's canvas: the profile panel (name, e-mail, coins,
// picture, account and picture buttons, or a sign-in button) and the weekly prize timer with the
// daily reward button, shown to signed-in players (the sign-in button otherwise).
#pragma once

namespace engine {
class GameObject;
}

namespace scenes::online {

void AddProfileWidgets(engine::GameObject* canvas);

}  // namespace scenes::online
