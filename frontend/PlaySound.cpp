#include "frontend/PlaySound.h"

#include "engine/audio/AudioSource.h"
#include "frontend/SoundManager.h"

engine::AudioSource* PlaySound::source() const {
    return source_.get();
}

void PlaySound::Awake() {
    source_ = gameObject().GetComponent<engine::AudioSource>();
}

void PlaySound::HandleSetVolumeEvent(float percent) {
    if (source_) source_->volume = percent;
}

void PlaySound::HandleMuteEvent(bool isMute) {
    if (source_) source_->mute = isMute;
}

void PlaySound::OnEnable() {
    SoundManager::SetVolumeEvent.Add(this, [this](float v) { HandleSetVolumeEvent(v); });
    SoundManager::MuteEvent.Add(this, [this](bool m) { HandleMuteEvent(m); });
}

void PlaySound::OnDisable() {
    SoundManager::SetVolumeEvent.Remove(this);
    SoundManager::MuteEvent.Remove(this);
}

void PlaySound::OnDestroy() {
    OnDisable();
}
