// AudioSystem — the engine's sound output: the default OpenAL Soft device, or silence.
//
//     engine.AddSubsystem<engine::AudioSystem>(headless ? engine::AudioOutput::Silent
//                                                       : engine::AudioOutput::Device);
//
// Install it once, right after creating the Engine and before any scene is built: every AudioSource
// created afterwards plays through it. AudioOutput::Device opens the system's default output
// through OpenAL Soft; when there is none (a server, a container, a CI machine) it logs one plain
// line and runs silent. AudioOutput::Silent never touches OpenAL (headless runs, tests). Silent
// output keeps every sound's timing on the engine's unscaled clock, so isPlaying() and time()
// behave the same.
//
// At the end of every frame, and right after a scene is built, the system starts play-on-awake
// sources and hands the sources' volume, pitch, mute and loop to their sounds.
// AudioListener::SetVolume sets the master volume of this output.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "engine/audio/Voice.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioDevice;

enum class AudioOutput {
    Device,  // the default OpenAL device, falling back to silence when none opens
    Silent,  // no output at all
};

class AudioSystem final : public Subsystem {
  public:
    explicit AudioSystem(AudioOutput output = AudioOutput::Device);
    ~AudioSystem() override;

    // The current engine's audio system, or nullptr when there is no engine or none is installed.
    static AudioSystem* Find();

    bool silent() const;
    std::string outputName() const;
    float listenerVolume() const;
    void SetListenerVolume(float volume);  // 0..1
    // The player's volume of a mix group (0..1) over all its sources (see AudioGroup).
    float groupGain(AudioGroup group) const;
    void SetGroupGain(AudioGroup group, float gain);
    std::size_t activeVoiceCount() const;
    const std::shared_ptr<AudioDevice>& device() const { return device_; }

    void OnEndOfFrame() override;
    void OnSceneLoaded() override;

  private:
    std::shared_ptr<AudioDevice> device_;
};

}  // namespace engine
