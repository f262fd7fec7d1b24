#include "frontend/BGSoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "frontend/mute.h"

BGSoundManager* BGSoundManager::Instance() {
    if (_instance) return _instance.get();
    if (!engine::Engine::currentOrNull()) return nullptr;
    if (auto* found = engine::FindObjectOfType<BGSoundManager>()) {
        _instance = found;
        return found;
    }
    engine::GameObject* obj = engine::GameObject::Create("BGSoundManager");
    _instance = obj->AddComponent<BGSoundManager>();
    return _instance.get();
}

void BGSoundManager::Awake() {
    source();
    engine::DontDestroyOnLoad(&gameObject());
    if (!_instance) _instance = this;
}

void BGSoundManager::OnDestroy() {
    if (_instance.get() == this) _instance.reset();
}

engine::AudioSource* BGSoundManager::source() {
    if (!source_) {
        source_ = gameObject().GetComponent<engine::AudioSource>();
        if (!source_) {
            auto* s = gameObject().AddComponent<engine::AudioSource>();
            s->playOnAwake = false;
            s->mute = mute::mute1;
            source_ = s;
        }
    }
    return source_.get();
}

void BGSoundManager::PlayAudioClip(const std::shared_ptr<engine::AudioClip>& audioClip) {
    engine::AudioSource* s = source();
    s->Stop();
    s->clip = audioClip;
    s->loop = true;
    if (audioClip) s->Play();
    s->volume = 0.2f;
}

void BGSoundManager::StopPlaying() {
    if (source()->isPlaying()) source()->Stop();
}

void BGSoundManager::SetVolume(float percent) {
    source()->volume = percent * 0.01f;
}

void BGSoundManager::SetPitch(float percent) {
    source()->pitch = percent;
}

bool BGSoundManager::IsMute() {
    return source()->mute;
}

void BGSoundManager::SetIsMute(bool isMute) {
    source()->mute = isMute;
}
