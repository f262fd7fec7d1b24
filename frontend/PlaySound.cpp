/*
 * Passes volume and mute broadcasts on to the audio source found on the same object.
 */
#include "frontend/PlaySound.h"

#include "engine/audio/AudioSource.h"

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
    // Calling an empty std::function throws, hence the test.
    if (subscribe) subscribe(*this);
}

void PlaySound::OnDisable() {
    if (unsubscribe) unsubscribe(*this);
}

void PlaySound::OnDestroy() {
    // If OnDisable already ran, unsubscribe is called a second time and must tolerate that.
    OnDisable();
}
