#include "frontend/SoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

SoundManager* SoundManager::Instance() {
    if (_instance) return _instance.get();
    if (!engine::Engine::currentOrNull()) return nullptr;
    if (auto* found = engine::FindObjectOfType<SoundManager>()) {
        _instance = found;
        return found;
    }
    engine::GameObject* obj = engine::GameObject::Create("SoundManager");
    _instance = obj->AddComponent<SoundManager>();
    return _instance.get();
}

void SoundManager::Awake() {
    engine::DontDestroyOnLoad(&gameObject());
    if (!_instance) _instance = this;
}

void SoundManager::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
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
