#include "engine/audio/AudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentBackend.h"
#include "engine/core/Engine.h"

namespace engine {

double EngineAudioClock() {
    Engine* e = Engine::currentOrNull();
    return e ? e->time().unscaledTime : 0.0;
}

AudioDevice::AudioDevice(std::unique_ptr<AudioBackend> backend) : backend_(std::move(backend)) {}

AudioDevice::~AudioDevice() {
    // Sources outlive their tracking only through a weak pointer; tell them they are on their own.
    for (AudioSource* s : tracked_) s->tracked_ = false;
}

std::shared_ptr<AudioDevice> AudioDevice::MakeSilent() {
    return std::make_shared<AudioDevice>(std::make_unique<SilentBackend>(&EngineAudioClock));
}

void AudioDevice::Track(AudioSource& source) {
    if (source.tracked_) return;
    source.tracked_ = true;
    tracked_.push_back(&source);
}

void AudioDevice::Untrack(AudioSource& source) {
    if (!source.tracked_) return;
    source.tracked_ = false;
    std::erase(tracked_, &source);
}

void AudioDevice::Update() {
    // Ticking may start voices (play-on-awake) but runs no game code, so no source can be created
    // or destroyed meanwhile; the copy only guards against a source untracking itself mid-walk.
    const std::vector<AudioSource*> snapshot = tracked_;
    for (AudioSource* s : snapshot)
        if (s->tracked_ && !s->tick()) Untrack(*s);
    backend_->Collect();
}

void AudioDevice::SetListenerVolume(float volume) {
    backend_->SetListenerGain(std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 1.f);
}

}  // namespace engine

namespace engine {

void AudioDevice::SetGroupGain(AudioGroup group, float gain) {
    groupGain_[static_cast<int>(group)] = std::isfinite(gain) ? std::clamp(gain, 0.f, 1.f) : 1.f;
}

}  // namespace engine
