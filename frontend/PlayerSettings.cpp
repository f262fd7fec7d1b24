/*
 * Reads the player's choices from the preference store at each query and keeps no copy of them.
 * Step writes the next value and then runs Apply, which works out both group gains and the window
 * mode afresh from the store. A preference written by other means reaches the mix or the window
 * only at the next Apply.
 */
#include "frontend/PlayerSettings.h"

#include <algorithm>
#include <cctype>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/Window.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"

namespace frontend {

namespace {

using platform::PlayerPrefs;

const char* KeyOf(Setting which) {
    switch (which) {
        case Setting::Music:
            return "musicVolume";
        case Setting::Effects:
            return "effectsVolume";
        case Setting::Fullscreen:
            break;
    }
    return "fullscreen";
}

}  // namespace

int PlayerSettings::Volume(Setting which) {
    return std::clamp(PlayerPrefs::GetInt(KeyOf(which), kDefaultVolume), 0, 100);
}

bool PlayerSettings::Fullscreen() {
    // The config value is only the default: once a choice is stored, the stored one wins.
    const bool configured = platform::Application::settings().GetBool("window.fullscreen", false);
    return PlayerPrefs::GetInt(KeyOf(Setting::Fullscreen), configured ? 1 : 0) != 0;
}

bool PlayerSettings::Muted() {
    std::string text = PlayerPrefs::GetString("isMuted", "false");
    // std::tolower is undefined for negative values other than EOF, so each character goes in as
    // unsigned char.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text == "true";
}

int PlayerSettings::Step(Setting which) {
    int value = 0;
    if (which == Setting::Fullscreen) {
        value = Fullscreen() ? 0 : 1;
    } else {
        const int now = Volume(which);
        // Only an exact 0 wraps to 100. A stored 10 steps to 0 rather than -15, and the step after
        // that gives 100.
        value = now == 0 ? kDefaultVolume : std::max(0, now - kVolumeStep);
    }
    PlayerPrefs::SetInt(KeyOf(which), value);
    Apply();
    return value;
}

void PlayerSettings::Apply() {
    if (auto* audio = engine::AudioSystem::Find()) {
        const float silence = Muted() ? 0.f : 1.f;
        // A volume of 75 gives a gain of 0.75. Mute makes the gain 0 but leaves the stored volume
        // alone, so it returns at the first Apply after unmuting.
        audio->SetGroupGain(engine::AudioGroup::Music, silence * Volume(Setting::Music) / 100.f);
        audio->SetGroupGain(engine::AudioGroup::Effects,
                            silence * Volume(Setting::Effects) / 100.f);
    }
    if (engine::Engine* e = engine::Engine::currentOrNull()) {
        engine::Window& window = e->window();
        // Compared first, so that a volume step does not set the window mode again.
        if (window.fullscreen() != Fullscreen()) window.SetFullscreen(Fullscreen());
    }
}

std::string PlayerSettings::Caption(Setting which) {
    switch (which) {
        case Setting::Music:
            return "MUSIC " + std::to_string(Volume(which)) + "%";
        case Setting::Effects:
            return "EFFECTS " + std::to_string(Volume(which)) + "%";
        case Setting::Fullscreen:
            break;
    }
    return Fullscreen() ? "FULLSCREEN ON" : "FULLSCREEN OFF";
}

}  // namespace frontend
