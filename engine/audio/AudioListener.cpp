/*
 * Passes the master volume calls to the current engine's AudioSystem, looked up afresh each time,
 * so no volume is stored here.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"

namespace engine {

float AudioListener::volume() {
    const AudioSystem* system = AudioSystem::Find();
    return system ? system->listenerVolume() : 1.f;
}

void AudioListener::SetVolume(float volume) {
    if (AudioSystem* system = AudioSystem::Find()) system->SetListenerVolume(volume);
}

}  // namespace engine
