#include "frontend/SoundManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "frontend/PlaySound.h"
#include "frontend/mute.h"

namespace {
constexpr float kEffectVolume = 0.6f;
}

void SoundManager::ResetClassState() {
    SetVolumeEvent.Clear();
    MuteEvent.Clear();
    _instance.reset();
}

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

void SoundManager::PlayAudioClip(const Clip& clip, float Volumme) {
    if (!clip) {
        engine::Debug::Log("SoundClip not given CHECK");
        return;
    }
    for (const engine::Ref<PlaySound>& source : AudioSources) {
        if (source && !source->isPlayingClip) {
            StartCoroutine(PlayClip(source, clip, Volumme));
            return;
        }
    }
    engine::Debug::Log("Creating new AudioSource");
    PlaySound* created = CreateAudioSource(kEffectVolume);
    if (created) StartCoroutine(PlayClip(created, clip, Volumme));
}

void SoundManager::PlayAudioClip(int clipNo) {
    if (clipNo < 0 || clipNo >= static_cast<int>(Clips.size())) {
        engine::Debug::LogError("SoundManager: no clip number ", clipNo, " (", Clips.size(),
                                " clips)");
        return;
    }
    PlayAudioClip(Clips[static_cast<std::size_t>(clipNo)], kEffectVolume);
}

void SoundManager::PlayAudioClip(engine::GameObject* customSource, const Clip& clip) {
    sourceTemplate = customSource;
    PlayAudioClip(clip, kEffectVolume);
}

void SoundManager::PlayAudioClip(engine::GameObject* customSource, int clipNo) {
    sourceTemplate = customSource;
    PlayAudioClip(clipNo);
}

PlaySound* SoundManager::CreateAudioSource(float volumme) {
    // Read before the new source joins the pool: an empty pool follows the player's mute setting.
    const bool muted = AudioSources.empty() ? mute::mute1 : IsMute();
    engine::GameObject* obj = nullptr;
    engine::AudioSource* audio = nullptr;
    if (sourceTemplate) {
        obj = engine::Instantiate(sourceTemplate.get());
        audio = obj ? obj->GetComponent<engine::AudioSource>() : nullptr;
        if (!audio) {
            engine::Debug::LogError("SoundManager: the source template carries no audio source");
            if (obj) engine::Destroy(obj);
            obj = nullptr;
        }
    }
    if (!obj) {
        obj = engine::GameObject::Create("AudioSource");
        audio = obj->AddComponent<engine::AudioSource>();
    }
    audio->playOnAwake = false;
    obj->transform().SetParent(&transform(), false);
    auto* sound = obj->AddComponent<PlaySound>();
    audio->mute = muted;
    audio->volume = volumme;
    AudioSources.push_back(sound);
    obj->name = "AudioSource" + std::to_string(AudioSources.size());
    return sound;
}

engine::Coroutine SoundManager::PlayClip(engine::Ref<PlaySound> source, Clip audioClip,
                                         float Volumme) {
    source->isPlayingClip = true;
    if (engine::AudioSource* audio = source->source()) {
        audio->PlayOneShot(audioClip);
        audio->volume = Volumme;
    }
    co_await engine::WaitForSeconds(audioClip->length());
    if (source) source->isPlayingClip = false;
}

void SoundManager::SetVolume(float percent) {
    SetVolumeEvent(percent * 0.01f);
}

bool SoundManager::IsMute() const {
    if (AudioSources.empty() || !AudioSources.front()) return false;
    const engine::AudioSource* audio = AudioSources.front()->source();
    return audio && audio->mute;
}

void SoundManager::SetIsMute(bool isMute) {
    MuteEvent(isMute);
}

std::vector<engine::VoiceState> SoundManager::voices() const {
    std::vector<engine::VoiceState> out;
    for (const engine::Ref<PlaySound>& source : AudioSources)
        if (source && source->source())
            for (const engine::VoiceState& v : source->source()->voices()) out.push_back(v);
    return out;
}

void SoundManager::StopAll() {
    for (const engine::Ref<PlaySound>& source : AudioSources)
        if (source && source->source()) source->source()->Stop();
}
