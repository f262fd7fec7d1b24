// AudioBackend — the narrow interface between the engine's audio sources and an output.
//
// Engine-internal. Two implementations: the OpenAL Soft device (OpenALBackend.cpp) and the silent
// back end (SilentBackend.h) that keeps the same timing without any output. A back end owns its
// voices; callers address them by VoiceId, and an id that ended or never existed is simply
// inactive, so a stale id is never an error. All calls come from the main thread.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "engine/audio/Voice.h"

namespace engine {

class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    // A short human-readable name of the output ("OpenAL Soft", "silent").
    virtual std::string name() const = 0;
    virtual bool silent() const = 0;

    // Starts a voice at the start of `clip`. Returns 0 (and logs) when no voice can be had.
    virtual VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) = 0;
    virtual void Set(VoiceId id, const VoiceParams& params) = 0;
    virtual void SetPaused(VoiceId id, bool paused) = 0;
    virtual void Seek(VoiceId id, float seconds) = 0;
    virtual void Stop(VoiceId id) = 0;
    // Sounding or paused; false once the voice ended, was stopped, or is unknown.
    virtual bool Active(VoiceId id) const = 0;
    virtual std::optional<VoiceState> Inspect(VoiceId id) const = 0;
    virtual std::size_t activeVoiceCount() const = 0;

    // The listener's master gain, applied on top of every voice.
    virtual void SetListenerGain(float gain) = 0;
    virtual float listenerGain() const = 0;

    // Releases what ended voices hold (device sources, clip references, unused uploads).
    virtual void Collect() = 0;
};

}  // namespace engine
