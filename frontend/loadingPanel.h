// loadingPanel — saves the game's save data and reads it straight back whenever the panel object
// is hidden or disabled, so the live record matches the file after every pass through the panel.
#pragma once

#include "engine/core/Behaviour.h"

class loadingPanel : public engine::Behaviour {
  public:
    void OnDisable() override;
};
