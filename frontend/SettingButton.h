// SettingButton — a button of the menu's settings row: music volume, effects volume, fullscreen,
// the accessibility choices (reduced motion, palette, text size: frontend/Accessibility.h), or the
// caption and mix of the mute button, or the key of one of the four swipes (frontend/SwipeKeys.h).
//
// On a press on its collider (a tap, a click, or Enter on the focus ring, which presses through the
// same ray) it moves its setting one step (PlayerSettings::Step), which stores and applies it at
// once, and writes the new caption into its label (the TextMesh on the child named `label`). The
// mute kind goes on an object after its `mute` button (frontend/mute.h), which flips, stores and
// hands out the flag itself; this one then only applies the mix (PlayerSettings::Apply silences
// both groups while the stored flag is set) and shows "SOUND ON" / "SOUND OFF".
// A swipe-key kind waits for a key instead: the press shows "PRESS A KEY", and the next key
// pressed is bound to its swipe (a reserved key, Escape or a press anywhere leaves it as it was).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/Behaviour.h"
#include "frontend/PlayerSettings.h"

namespace frontend {

class SettingButton : public engine::Behaviour {
  public:
    enum class Kind {
        Music,
        Effects,
        Fullscreen,
        Mute,
        ReducedMotion,
        Palette,
        TextSize,
        SwipeLeft,
        SwipeRight,
        SwipeUp,
        SwipeDown
    };

    Kind kind = Kind::Music;
    std::string label;  // name of the child object that carries the caption

    // The caption of this kind now: "MUSIC 100%", "SOUND OFF" ...
    std::string Caption() const;

    void Start() override;
    void Update() override;
    void OnMouseDown() override;

    bool capturing() const { return capturing_; }

  private:
    bool capturing_ = false;
    std::uint64_t captureFrame_ = 0;  // the frame of the press that began the capture

    void ShowCaption();
    void Capture();
};

}  // namespace frontend
