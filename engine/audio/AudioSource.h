// AudioSource — the component that plays sounds on its object.
//
//     auto* src = obj->AddComponent<engine::AudioSource>();
//     src->clip = media::RunMusic();  src->loop = true;  src->volume = 0.2f;  src->Play();
//     src->PlayOneShot(media::CoinSound(), 0.6f);   // overlaps with the music and other one-shots
//     src->pitch = 1.3f;                           // faster and higher, music and one-shots alike
//
// Fields: `clip` (what Play plays), `volume` 0..1 (times its `group`'s gain), `pitch` (playback
// rate, kept within 0.05..3), `mute` (plays on, unheard), `loop`, `playOnAwake` (play `clip`
// whenever the object becomes active, including when the component is first added to an active
// object; the clip may be set in the same frame). Field changes reach sounds already playing at the
// end of the frame, and at once when the source's own calls run. Play restarts `clip` from its
// start; PlayOneShot adds a clip played once at volume × volumeScale, any number at a time; Stop
// ends both kinds; Pause / UnPause hold and resume both. isPlaying() is true while any of the
// source's sounds is sounding (not paused); time() is the position of `clip` in seconds.
//
// Sounds run on real time: the time scale does not stop them. Without an audio device they still
// take exactly length ÷ pitch seconds of the engine's unscaled time, so logic that waits for a
// sound behaves the same. A source stops everything when its object is deactivated or destroyed.
// Sounds are not positional. Install the AudioSystem before creating sources; a source made without
// one runs on a silent output of its own, with correct timing but without play-on-awake (nothing
// ticks it between calls).
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/Voice.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioBackend;
class AudioDevice;

class AudioSource : public Component {
  public:
    AudioSource() = default;
    ~AudioSource() override;

    std::shared_ptr<AudioClip> clip;
    float volume = 1.f;
    float pitch = 1.f;
    bool mute = false;
    bool loop = false;
    bool playOnAwake = true;
    AudioGroup group = AudioGroup::Effects;

    void Play();
    void Stop();
    void Pause();
    void UnPause();
    void PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale = 1.f);

    bool isPlaying() const;
    float time() const;
    void setTime(float seconds);

    // What this source sounds right now (clip first, then one-shots), for tools and tests.
    std::vector<VoiceState> voices() const;

  protected:
    void OnAttached() override;
    void OnActiveChanged(bool activeInHierarchy) override;
    void OnDetached() override;

  private:
    friend class AudioDevice;

    struct OneShot {
        VoiceId id;
        float volumeScale;
    };

    AudioBackend* backend() const;
    bool readyToPlay(const char* call) const;
    VoiceParams paramsFor(float volumeScale, bool loops) const;
    void track();
    void untrack();
    // Drops ended voices and pushes the fields to the live ones.
    void sync();
    // Per frame, from the device: play-on-awake, then sync. False when nothing is left to do.
    bool tick();

    std::weak_ptr<AudioDevice> device_;
    std::shared_ptr<AudioDevice> ownDevice_;  // only when no AudioSystem was installed
    VoiceId main_ = 0;
    std::vector<OneShot> oneShots_;
    bool awakePending_ = false;
    bool tracked_ = false;
};

}  // namespace engine
