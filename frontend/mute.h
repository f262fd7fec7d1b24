// mute — the mute button, and the owner of the game's mute state in memory.
//
// `mute1` is the class-level mute flag. It is loaded from the stored "isMuted" text ("True" /
// "False"; absent reads "false") when a mute button, the run's track builder or the loading-bar
// screen is created, and written back to the store only by the mute button; other code (the race
// podium) assigns it in memory only.
//
// The button (an object with a collider and a sprite renderer) inverts the flag on a press, stores
// it and applies it: `muteTex` or `unMuteTex` on the sprite, and the flag to the effect pool and
// the run music. The menu music and the pages' own sources are not muted by it.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"

namespace engine {
class Sprite;
}

class mute : public engine::Behaviour {
  public:
    static inline bool mute1 = false;
    static void ResetClassState() { mute1 = false; }
    LR_CLASS_STATE(mute);

    // Reads the stored mute text into `mute1` and returns it.
    static bool LoadStored();

    std::shared_ptr<engine::Sprite> muteTex, unMuteTex;

    // Shows the sprite of the current state and hands `mute1` to both sound services.
    void SetMuteTexture();

    void Awake() override;
    void OnMouseDown() override;
};
