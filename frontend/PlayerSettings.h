// PlayerSettings — the player's own settings row: music volume, effects volume, fullscreen, and
// what the mute flag means for the whole mix.
//
//     frontend::PlayerSettings::Apply();                        // at start and after any change
//     int v = frontend::PlayerSettings::Step(Setting::Music);   // 100 -> 75 -> 50 -> 25 -> 0 ->
//     100
//
// The values live in the preference store ("musicVolume", "effectsVolume" in percent, default
// 100; "fullscreen" 0 / 1, default the config's "window.fullscreen") and are applied at once: the
// volumes as the gains of the engine's music and effects mix groups, over whatever volume each
// source plays at, so the game's own volume calls (music at 0.2 or 0.6, effects raised to 0.9 on
// a jump) can never undo the player's choice; fullscreen on the window.
//
// Mute: the stored "isMuted" flag silences both groups here, the menu music included. The mute
// button's own flag reaches only the effect pool and the run music; a player who mutes expects
// silence, so the mix follows the stored flag as well. In-memory assignments of the flag (a pause,
// the race podium) do not reach the mix: only what the player chose and stored.
#pragma once

#include <string>

namespace frontend {

enum class Setting { Music, Effects, Fullscreen };

struct PlayerSettings {
    static constexpr int kDefaultVolume = 100;
    static constexpr int kVolumeStep = 25;

    static int Volume(Setting which);  // percent, 0..100 (a stored value out of range is clamped)
    static bool Fullscreen();
    static bool Muted();  // the stored "isMuted" text ("True" in any letter case)

    // Moves a setting one step on (volumes down by a step, wrapping to full; fullscreen flips),
    // stores it, applies everything and returns the new value (percent, or 0 / 1).
    static int Step(Setting which);
    // Hands the stored values to the audio mix and the window; without either, does nothing.
    static void Apply();
    // The button caption of a setting: "MUSIC 75%", "EFFECTS 100%", "FULLSCREEN ON".
    static std::string Caption(Setting which);
};

}  // namespace frontend
