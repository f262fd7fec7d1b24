// MenuBgSound — the menu music object, kept alive across scenes.
//
// When it first runs it becomes the class-level `mee` and survives scene loads; PlaySound() and
// StopSound() start and stop its scene-set source `_msound` (clip, loop and volume are the
// source's). The game creates one in its lifetime. The mute button does not reach it itself; its
// source plays in the music mix group, where the player's music volume and a stored mute do
// (frontend/PlayerSettings.h).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
}

class MenuBgSound : public engine::Behaviour {
  public:
    static inline engine::Ref<MenuBgSound> mee;
    static void ResetClassState() { mee.reset(); }
    LR_CLASS_STATE(MenuBgSound);

    engine::Ref<engine::AudioSource> _msound;

    // `mee`, or before it first ran (the scene that creates it is still starting) the one in the
    // loaded scenes; null when there is none.
    static MenuBgSound* Current();

    void PlaySound();
    void StopSound();

    void Start() override;
    void OnDestroy() override;
};
