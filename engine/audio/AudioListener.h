// AudioListener — the ears of the scene, and the master volume of all sound.
//
//     engine::AudioListener::SetVolume(0.5f);   // everything at half volume
//
// Sounds here are not positional, so a listener component on the camera only marks where the ears
// are by habit; the master volume works with or without one. The volume belongs to the current
// engine's AudioSystem; with no system installed it reads 1 and setting it does nothing.
#pragma once

#include "engine/core/Component.h"

namespace engine {

class AudioListener : public Component {
  public:
    static float volume();
    static void SetVolume(float volume);  // clamped to 0..1
};

}  // namespace engine
