// SilentBackend — plays nothing, but keeps time as a device would.
//
// Engine-internal. Used in headless runs and whenever no audio device opens. Each voice advances by
// `pitch` clip seconds per second of the clock it is given (the engine's unscaled time), pauses
// when paused, wraps when looping and ends at the clip's end, so game logic that waits for a sound
// behaves the same with and without a device. Positions are computed from the clock when asked;
// nothing needs to run per frame.
#pragma once

#include <functional>
#include <map>

#include "engine/audio/AudioBackend.h"

namespace engine {

class SilentBackend final : public AudioBackend {
  public:
    // `clock` returns seconds of real playback time (monotonic).
    explicit SilentBackend(std::function<double()> clock);

    std::string name() const override { return "silent"; }
    bool silent() const override { return true; }
    VoiceId Start(std::shared_ptr<const AudioClip> clip, const VoiceParams& params) override;
    void Set(VoiceId id, const VoiceParams& params) override;
    void SetPaused(VoiceId id, bool paused) override;
    void Seek(VoiceId id, float seconds) override;
    void Stop(VoiceId id) override;
    bool Active(VoiceId id) const override;
    std::optional<VoiceState> Inspect(VoiceId id) const override;
    std::size_t activeVoiceCount() const override;
    void SetListenerGain(float gain) override { listenerGain_ = gain; }
    float listenerGain() const override { return listenerGain_; }
    void Collect() override;

  private:
    // Position is anchorPosition at anchorClock, moving at params.pitch while not paused. Every
    // change of pitch, pause or loop re-anchors, so the history before it is kept exactly.
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        VoiceParams params;
        double anchorClock = 0;
        double anchorPosition = 0;
        bool paused = false;
    };

    double rawPosition(const Voice& v) const;  // unwrapped clip seconds
    bool ended(const Voice& v) const;
    void reanchor(Voice& v);

    std::function<double()> clock_;
    std::map<VoiceId, Voice> voices_;
    VoiceId nextId_ = 1;
    float listenerGain_ = 1;
};

}  // namespace engine
