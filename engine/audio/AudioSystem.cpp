/*
 * Chooses the output once, at construction, and then passes volume, gain and query calls on to the
 * shared device. The system keeps that device alive while sources hold it weakly, and the two
 * engine hooks drive its Update.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/audio/AudioDevice.h"
#include "engine/audio/detail/OpenALBackend.h"

namespace engine {

AudioSystem::AudioSystem(AudioOutput output) {
    if (output == AudioOutput::Device) {
        if (auto backend = OpenDefaultOpenALDevice())
            device_ = std::make_shared<AudioDevice>(std::move(backend));
    }
    // Reached both when silence was asked for and when no device opened. It leaves device_ set in
    // either case, which is why the methods below use it without a null check.
    if (!device_) device_ = AudioDevice::MakeSilent();
}

AudioSystem::~AudioSystem() = default;

AudioSystem* AudioSystem::Find() {
    Engine* e = Engine::currentOrNull();
    return e ? e->GetSubsystem<AudioSystem>() : nullptr;
}

bool AudioSystem::silent() const {
    return device_->backend().silent();
}
std::string AudioSystem::outputName() const {
    return device_->backend().name();
}
float AudioSystem::listenerVolume() const {
    return device_->listenerVolume();
}
void AudioSystem::SetListenerVolume(float volume) {
    device_->SetListenerVolume(volume);
}
float AudioSystem::groupGain(AudioGroup group) const {
    return device_->groupGain(group);
}
void AudioSystem::SetGroupGain(AudioGroup group, float gain) {
    device_->SetGroupGain(group, gain);
}
std::size_t AudioSystem::activeVoiceCount() const {
    return device_->backend().activeVoiceCount();
}

void AudioSystem::OnEndOfFrame() {
    device_->Update();
}
void AudioSystem::OnSceneLoaded() {
    device_->Update();
}

}  // namespace engine
