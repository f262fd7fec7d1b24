// SwipeKeys — the keys the player chose for the four swipes, kept in the config file.
//
//     frontend::SwipeKeys::Apply();                            // at start: the engine maps them
//     frontend::SwipeKeys::Bind(SwipeDirection::Left, KeyCode::J);   // a settings-row capture
//     frontend::SwipeKeys::Caption(SwipeDirection::Left);      // "LEFT  J"
//
// The arrow keys (and a pad's d-pad) always make their swipes; each direction has one more key,
// A, D, W, S unless the player bound others. They are settings of the config file:
//   "controls.swipeLeft" / "controls.swipeRight" / "controls.swipeUp" / "controls.swipeDown"
//                          a key name as the scripted input writes it ("A", "J", "F5" ...)
// A stored name that is unknown, reserved, or already taken by an earlier direction reads as
// that direction's own default, so a hand-edited file never leaves a swipe without a key.
// Binding a key another direction holds swaps the two, so no key makes two swipes. Keys the
// pages need are reserved and refused: Escape (back), Return and Space (press), Tab and Shift
// (the focus ring), Backspace (text), F11 (fullscreen) and the arrows.
#pragma once

#include <string>

#include "engine/core/Input.h"

namespace frontend {

struct SwipeKeys {
    static constexpr const char* kSettingKeys[4] = {"controls.swipeLeft", "controls.swipeRight",
                                                    "controls.swipeUp", "controls.swipeDown"};
    static constexpr engine::KeyCode kDefaults[4] = {engine::KeyCode::A, engine::KeyCode::D,
                                                     engine::KeyCode::W, engine::KeyCode::S};

    static bool Reserved(engine::KeyCode key);
    // The key bound to a direction now (from the settings, see above).
    static engine::KeyCode Bound(engine::SwipeDirection dir);
    // Binds a key (swapping with the direction that held it), stores both in the config file and
    // hands the table to the engine. False, and nothing changed, for a reserved key.
    static bool Bind(engine::SwipeDirection dir, engine::KeyCode key);
    // Hands the stored table to the running engine's key-to-swipe mapping (none running: nothing).
    static void Apply();
    static std::string Caption(engine::SwipeDirection dir);
};

}  // namespace frontend
