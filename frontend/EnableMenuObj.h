// EnableMenuObj — turns the menu page on one second after the menu became interactive.
//
// The page (`MenuObj`) starts disabled, so neither its per-frame handling nor any tap runs in the
// menu's first second. "Interactive" starts when the splash video has ended or was skipped, so the
// press that skips the splash never reaches the menu.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Coroutine.h"

class MenuPage;

class EnableMenuObj : public engine::Behaviour {
  public:
    engine::Ref<MenuPage> MenuObj;

    void Start() override;

  private:
    engine::Coroutine enableLater();
};
