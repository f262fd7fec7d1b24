// profileData — the menu's profile panel: e-mail, name and coins of a signed-in player, or the
// sign-in button; `gotomenu` goes back to the menu, and `OpenAccount` opens the account page.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace engine {
class Text;
}

class profileData : public engine::Behaviour {
  public:
    engine::Ref<engine::Text> username, email, coins, candies;
    engine::Ref<engine::GameObject> LoginButton, other1;

    void OnEnable() override;
    // Loads "Menu" rather than the first scene: replaying the first scene would count a launch and
    // play the splash again.
    void gotomenu();
    void OpenAccount();
};
