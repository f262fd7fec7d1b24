#include "frontend/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"

SoundManager* SoundManager::Instance() {
    return engine::FindOrCreateSingleton(_instance, "SoundManager");
}

void SoundManager::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
    engine::ClaimSingletonIfFree(_instance, this);
}

void SoundManager::OnDestroy() {
    engine::ReleaseSingleton(_instance, this);
}

engine::AudioSource* SoundManager::source() {
    if (!source_) {
        source_ = gameObject().GetComponent<engine::AudioSource>();
        if (!source_) {
            auto* s = gameObject().AddComponent<engine::AudioSource>();
            s->playOnAwake = false;
            s->volume = 0.6f;
            source_ = s;
        }
    }
    return source_.get();
}

void SoundManager::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip, float Volumme) {
    if (!clip) {
        engine::Debug::Log("SoundClip not given CHECK");
        return;
    }
    engine::AudioSource* s = source();
    s->volume = Volumme;
    s->PlayOneShot(clip);
}

void SoundManager::SetVolume(float percent) {
    source()->volume = percent * 0.01f;
}

bool SoundManager::IsMute() const {
    return source_ && source_->mute;
}

void SoundManager::SetIsMute(bool isMute) {
    source()->mute = isMute;
}
