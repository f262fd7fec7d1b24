/*
 * Turns a component's public fields and calls into voices on an audio back end. The source keeps
 * voice ids, one for its clip and one per one-shot, and asks the back end for their playback
 * state. paramsFor turns the fields into voice settings, and sync carries those to live voices,
 * both from the device's tick and inside several of the calls. Starting a voice or becoming active
 * puts the source on the device's tick list; a tick that finds no voice left takes it off.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Fields are public, so anything may land in them; the voices only ever see sane numbers.
float Sanitise(float v, float lo, float hi, float fallback) {
    // Clamping alone would let NaN through, so the finite test comes first: 1.5 with a range of
    // 0..1 becomes 1, NaN becomes the fallback.
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

}  // namespace

AudioSource::~AudioSource() {
    Stop();
    // The device lists sources by raw pointer, so this one must leave the list before its memory
    // goes.
    untrack();
}

// Null once the device is gone. The pointer does not keep the device alive, so each method fetches
// it anew instead of storing it.
AudioBackend* AudioSource::backend() const {
    const auto device = device_.lock();
    return device ? &device->backend() : nullptr;
}

void AudioSource::track() {
    if (auto device = device_.lock()) device->Track(*this);
}

void AudioSource::untrack() {
    if (auto device = device_.lock()) device->Untrack(*this);
}

void AudioSource::OnAttached() {
    if (AudioSystem* system = AudioSystem::Find()) {
        device_ = system->device();
    } else {
        ownDevice_ = AudioDevice::MakeSilent();
        device_ = ownDevice_;
    }
    OnActiveChanged(gameObject().activeInHierarchy());
}

void AudioSource::OnActiveChanged(bool activeInHierarchy) {
    if (!activeInHierarchy) {
        awakePending_ = false;
        // The source stays on the tick list for now; the next tick finds no voices and drops it.
        Stop();
        return;
    }
    // Deferred to the device's next tick: the builder that added this source sets its clip after.
    awakePending_ = true;
    track();
}

void AudioSource::OnDetached() {
    awakePending_ = false;
    Stop();
    untrack();
}

// With volume 0.5, a one-shot scale of 3 and a group gain of 0.5 the voice gets 0.75. Mute only
// zeroes the gain, so the voice keeps advancing.
VoiceParams AudioSource::paramsFor(float volumeScale, bool loops) const {
    const auto device = device_.lock();
    const float gain = device ? device->groupGain(group) : 1.f;
    const float level =
        Sanitise(volume, 0.f, 1.f, 1.f) * Sanitise(volumeScale, 0.f, kMaxVoiceGain, 1.f) * gain;
    return VoiceParams{mute ? 0.f : std::min(level, kMaxVoiceGain),
                       Sanitise(pitch, kMinPitch, kMaxPitch, 1.f), loops};
}

bool AudioSource::readyToPlay(const char* call) const {
    if (!gameObject().activeInHierarchy()) {
        Debug::LogWarning("AudioSource.", call, " on inactive object '", gameObject().name,
                          "': nothing plays");
        return false;
    }
    return backend() != nullptr;
}

void AudioSource::Play() {
    // An explicit Play uses up the pending play-on-awake; otherwise the next tick would restart
    // the clip.
    awakePending_ = false;
    AudioBackend* out = backend();
    if (main_ != 0 && out) out->Stop(main_);
    main_ = 0;
    // The old voice is already stopped here, so Play without a clip or on an inactive object still
    // silences it.
    if (!clip) {
        Debug::Log("AudioSource.Play on '", gameObject().name, "' without a clip");
        return;
    }
    if (!readyToPlay("Play")) return;
    main_ = out->Start(clip, paramsFor(1.f, loop));
    if (main_ != 0) track();
}

void AudioSource::PlayOneShot(std::shared_ptr<AudioClip> oneShotClip, float volumeScale) {
    if (!oneShotClip) {
        Debug::Log("AudioSource.PlayOneShot on '", gameObject().name, "' without a clip");
        return;
    }
    if (!readyToPlay("PlayOneShot")) return;
    // Dropping ended voices here keeps the list from growing on a source whose device is not
    // ticked.
    sync();
    const VoiceId id = backend()->Start(std::move(oneShotClip), paramsFor(volumeScale, false));
    if (id == 0) return;
    // The unscaled factor is kept because sync works the gain out again from it and the current
    // volume.
    oneShots_.push_back({id, volumeScale});
    track();
}

void AudioSource::Stop() {
    if (AudioBackend* out = backend()) {
        if (main_ != 0) out->Stop(main_);
        for (const OneShot& s : oneShots_) out->Stop(s.id);
    }
    main_ = 0;
    oneShots_.clear();
}

// Covers the sounds that exist now; a one-shot started afterwards sounds at once.
void AudioSource::Pause() {
    AudioBackend* out = backend();
    if (!out) return;
    sync();
    if (main_ != 0) out->SetPaused(main_, true);
    for (const OneShot& s : oneShots_) out->SetPaused(s.id, true);
}

void AudioSource::UnPause() {
    AudioBackend* out = backend();
    if (!out) return;
    sync();
    if (main_ != 0) out->SetPaused(main_, false);
    for (const OneShot& s : oneShots_) out->SetPaused(s.id, false);
}

bool AudioSource::isPlaying() const {
    const AudioBackend* out = backend();
    if (!out) return false;
    // Inspect reports nothing for an ended voice, so the answer is right even before sync has
    // dropped it.
    auto sounding = [out](VoiceId id) {
        const auto state = out->Inspect(id);
        return state && !state->paused;
    };
    if (main_ != 0 && sounding(main_)) return true;
    return std::any_of(oneShots_.begin(), oneShots_.end(),
                       [&](const OneShot& s) { return sounding(s.id); });
}

float AudioSource::time() const {
    const AudioBackend* out = backend();
    if (!out || main_ == 0) return 0.f;
    const auto state = out->Inspect(main_);
    return state ? state->position : 0.f;
}

void AudioSource::setTime(float seconds) {
    AudioBackend* out = backend();
    // The back end narrows the time to the clip's length; a negative or non-finite one goes to the
    // start.
    if (out && main_ != 0) out->Seek(main_, Sanitise(seconds, 0.f, 1e9f, 0.f));
}

std::vector<VoiceState> AudioSource::voices() const {
    std::vector<VoiceState> out;
    const AudioBackend* b = backend();
    if (!b) return out;
    // Without a main voice the id is 0, which no voice has, so Inspect returns nothing.
    if (auto s = b->Inspect(main_)) out.push_back(*s);
    for (const OneShot& o : oneShots_)
        if (auto s = b->Inspect(o.id)) out.push_back(*s);
    return out;
}

void AudioSource::sync() {
    AudioBackend* out = backend();
    if (!out) return;
    // An ended voice is stopped explicitly so the back end frees it now, not at the next collect.
    if (main_ != 0 && !out->Active(main_)) {
        out->Stop(main_);
        main_ = 0;
    }
    std::erase_if(oneShots_, [out](const OneShot& s) {
        if (out->Active(s.id)) return false;
        out->Stop(s.id);
        return true;
    });
    if (main_ != 0) out->Set(main_, paramsFor(1.f, loop));
    for (const OneShot& s : oneShots_) out->Set(s.id, paramsFor(s.volumeScale, false));
}

bool AudioSource::tick() {
    if (awakePending_) {
        // Cleared before the test, so each activation gets one attempt: a clip set after this tick
        // waits for Play or the next activation.
        awakePending_ = false;
        if (playOnAwake && clip && gameObject().activeInHierarchy()) Play();
    }
    sync();
    return main_ != 0 || !oneShots_.empty();
}

}  // namespace engine
