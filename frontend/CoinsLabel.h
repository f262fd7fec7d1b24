// CoinsLabel — keeps a canvas text showing the player's stored coins ("CoinsEarned"), or keys with
// `showKeys`, for pages where they change while the player looks (the coin store).
//
// It reads the store when it starts and again whenever the event manager dispatches
// CustomEvents::walletChanged (a reward was credited somewhere else on the page); without a
// dispatcher it keeps its first reading.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class CustomEvent;

class CoinsLabel : public engine::Behaviour {
  public:
    std::string prefix;
    bool showKeys = false;

    void RefreshWallet(const CustomEvent* evt);

    void Start() override;
    void OnDestroy() override;

    LR_METHODS(CoinsLabel, {"RefreshWallet", &CoinsLabel::RefreshWallet})
};
