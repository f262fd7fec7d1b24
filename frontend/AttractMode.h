// AttractMode — the menu's idle watch: a menu left untouched for `idleSeconds` starts the demo.
//
//     auto* watch = menuPageObject->AddComponent<frontend::AttractMode>();
//     watch->startDemo = bots::StartAttractDemo;   // set by the scene, like any other field
//
// It sits on the menu page's object and counts real (unscaled) seconds from the moment the page
// has come in (after the splash); any key, press or release, or a popup of the session controller
// standing over the menu, puts the count back to zero. When the count reaches `idleSeconds` it
// calls `startDemo` once. The demo itself (the bot's run behind the
// banner, the player's progress kept apart) lives above the front end and is handed in by the
// scene: nothing here knows the bot. `idleSeconds` comes from the setting "attract.idleSeconds"
// (default 30; 0 or less switches the attract mode off).
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"

namespace frontend {

class AttractMode : public engine::Behaviour {
  public:
    static constexpr float kDefaultIdleSeconds = 30.f;

    float idleSeconds = kDefaultIdleSeconds;
    std::function<void()> startDemo;

    // Seconds the menu has stood untouched so far.
    float idle() const { return idle_; }

    void Awake() override;
    void Update() override;

  private:
    float idle_ = 0;
    bool started_ = false;
};

}  // namespace frontend
