// timerScript — shows the weekly prize timer only to signed-in players, the sign-in button to the
// others; `gotomenu` opens the sign-in menu.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

class timerScript : public engine::Behaviour {
  public:
    engine::Ref<engine::GameObject> Loginbutton, Timer, LoginMenu;

    void Start() override;
    void OnEnable() override;
    void updateStats();
    void gotomenu();
};
