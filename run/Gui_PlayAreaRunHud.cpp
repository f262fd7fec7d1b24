// Gui_PlayArea's side of run::RunHud: the class-level calls and what the runner shows and plays.
#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/tween/Tween.h"
#include "frontend/BGSoundManager.h"
#include "progress/Counters.h"
#include "run/Gui_PlayArea.h"

// ---------------------------------------------------------------------------------------------
// The class level of run::RunHud: this class owns the fields behind it.

run::RunHud* run::RunHud::Live() {
    return Gui_PlayArea::gui.get();
}

bool run::RunHud::GamePaused() {
    return Gui_PlayArea::gamePause;
}

void run::RunHud::Unpause() {
    Gui_PlayArea::gamePause = false;
}

void run::RunHud::ArmReviveOffer() {
    Gui_PlayArea::OneShot = true;
    Gui_PlayArea::aaa = Gui_PlayArea::kReviveCountFrom;
}

void run::RunHud::RefillReviveCount() {
    Gui_PlayArea::aaa = Gui_PlayArea::kReviveCountFrom;
}

// ---------------------------------------------------------------------------------------------
// What the runner shows and plays through run::RunHud

const Gui_PlayArea::Clip& Gui_PlayArea::SoundClip(Sound sound) const {
    switch (sound) {
        case Sound::Fruit:
            return FruitSound;
        case Sound::PowerUp:
            return powerUpSound;
        case Sound::PowerUp2:
            return powerUpSound2;
        case Sound::Hit:
            return HitSound;
        case Sound::WaterFail:
            return waterSoundFail;
    }
    return waterSoundFail;  // not reached: every sound has its case
}

void Gui_PlayArea::SilenceRunningLoop() {
    if (RuunerSorce) RuunerSorce->volume = 0.f;
}

void Gui_PlayArea::RestartRunMusic() {
    if (BGSoundManager* bg = BGSoundManager::Instance()) bg->PlayAudioClip(GameBgSound);
}

void Gui_PlayArea::AddRunCoins(int amount) {
    Coins = progress::SaturatingAdd(Coins, amount);
    SetText(coinsTxt.get(), std::to_string(Coins));
}

void Gui_PlayArea::ShowIcon(Icon icon, bool shown) {
    switch (icon) {
        case Icon::Shield:
            SetShown(shieldIcon.get(), shown);
            break;
        case Icon::Booster:
            SetShown(boosterIcon.get(), shown);
            break;
        case Icon::CoinDoubler:
            SetShown(CDoubleIcon.get(), shown);
            break;
    }
}

void Gui_PlayArea::DrainTimerBar(float seconds) {
    engine::GameObject* bar = boosterBar.get();
    if (!bar) return;
    // A new drain replaces the one under way: the bar shows the power-up that started last.
    engine::Tween::Stop(bar);
    bar->transform().setLocalScale({1, 1, 1});
    engine::Tween::ScaleTo(bar, engine::Axes{.x = 0.f})
        .Time(seconds)
        .Ease(engine::EaseType::Linear)
        .Start();
}

void Gui_PlayArea::ShowDistance(int distance) {
    SetText(distanceTxt.get(), std::to_string(distance));
}

void Gui_PlayArea::CancelReviveCountdown() {
    CancelInvoke("RotateAmount");
}

void Gui_PlayArea::OpenRestoreCountdown() {
    SetShown(StartKeysPop.get(), false);
    SetShown(waitText.get(), true);
}

void Gui_PlayArea::ShowRestoreStep(const char* text) {
    SetText(waitText.get(), text);
}

void Gui_PlayArea::CloseRestoreCountdown() {
    SetShown(waitText.get(), false);
}
