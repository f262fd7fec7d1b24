// DailyRewardPopup — the daily reward popup for the first scene, kept across scene loads: three
// designs shown in turn, each with its claim and video buttons.
#pragma once

namespace engine {
class GameObject;
}

namespace scenes::online {

engine::GameObject* BuildDailyRewardPopup();

}  // namespace scenes::online
