// AudioDevice — an open output (a real device or the silent one) shared by the audio sources.
//
// Engine-internal. The AudioSystem owns one for the whole engine; a source created where no
// AudioSystem is installed gets a silent one of its own, so sources always keep correct timing. The
// device tracks the sources that have something to do each frame (voices sounding, or play-on-awake
// waiting) and ticks them in Update, which pushes their volume, pitch, mute and loop to their
// voices and drops the voices that ended. Sources hold it by weak pointer: when the device goes
// first (the engine shutting down), a source simply falls quiet.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/AudioBackend.h"

namespace engine {

class AudioSource;

// Seconds of real playback time: the current engine's unscaled clock (0 without an engine).
double EngineAudioClock();

class AudioDevice {
  public:
    explicit AudioDevice(std::unique_ptr<AudioBackend> backend);
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // A device on the silent back end, timed by EngineAudioClock.
    static std::shared_ptr<AudioDevice> MakeSilent();

    AudioBackend& backend() { return *backend_; }
    const AudioBackend& backend() const { return *backend_; }

    void Track(AudioSource& source);
    void Untrack(AudioSource& source);
    // Ticks every tracked source, then lets the back end free what ended voices held.
    void Update();

    float listenerVolume() const { return backend_->listenerGain(); }
    void SetListenerVolume(float volume);

    // The gain of a mix group (0..1), over every source of that group; sounds that play take it
    // at the end of the frame.
    float groupGain(AudioGroup group) const { return groupGain_[static_cast<int>(group)]; }
    void SetGroupGain(AudioGroup group, float gain);

  private:
    std::unique_ptr<AudioBackend> backend_;
    std::vector<AudioSource*> tracked_;
    float groupGain_[kAudioGroupCount] = {1.f, 1.f};
};

}  // namespace engine
