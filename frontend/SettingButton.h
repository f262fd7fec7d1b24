// SettingButton — a button of the menu's settings row: music volume, effects volume, fullscreen,
// or the mute toggle.
//
// On a press on its collider (a tap, a click, or Enter on the focus ring, which presses through the
// same ray) it moves its setting one step (PlayerSettings::Step), which stores and applies it at
// once, and writes the new caption into its label (the TextMesh on the child named `label`). The
// mute kind inverts `mute::mute1`, stores "True" / "False" under "isMuted" and hands the flag to
// the effect pool and the run music, as the mute button does; PlayerSettings then silences the
// whole mix while the stored flag is set.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "frontend/PlayerSettings.h"

namespace frontend {

class SettingButton : public engine::Behaviour {
  public:
    enum class Kind { Music, Effects, Fullscreen, Mute };

    Kind kind = Kind::Music;
    std::string label;  // name of the child object that carries the caption

    // The caption of this kind now: "MUSIC 100%", "SOUND OFF" ...
    std::string Caption() const;

    void Start() override;
    void OnMouseDown() override;

  private:
    void ShowCaption();
};

}  // namespace frontend
