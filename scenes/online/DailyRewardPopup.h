// DailyRewardPopup — the daily reward popup on the first scene's kept promotion canvas (so the
// session controller's popup registry holds it and the back key closes it): three designs shown
// in turn, each with its claim and video buttons. Build it before the canvas's last three
// overlay pieces.
#pragma once

namespace engine {
class GameObject;
}

namespace scenes::online {

engine::GameObject* BuildDailyRewardPopup(engine::GameObject* canvas);

}  // namespace scenes::online
