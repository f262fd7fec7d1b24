/*
 * Keeps looping music on an object that outlives scene changes. The playback and setting methods
 * reach the audio source through source(), which finds or adds it on first need, so they also work
 * before Awake has run.
 */
#include "frontend/BGSoundManager.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/Singleton.h"
#include "progress/BoolText.h"
#include "progress/GameEnums.h"

BGSoundManager* BGSoundManager::Instance() {
    return engine::FindOrCreateSingleton(_instance, "BGSoundManager");
}

void BGSoundManager::Awake() {
    source();
    engine::DontDestroyOnLoad(&gameObject());
    engine::ClaimSingletonIfFree(_instance, this);
}

void BGSoundManager::OnDestroy() {
    engine::ReleaseSingleton(_instance, this);
}

engine::AudioSource* BGSoundManager::source() {
    if (!source_) {
        source_ = gameObject().GetComponent<engine::AudioSource>();
        if (!source_) {
            auto* s = gameObject().AddComponent<engine::AudioSource>();
            s->playOnAwake = false;
            s->group = engine::AudioGroup::Music;  // the player's music volume applies
            // The stored mute choice is read only for a source added here; one already on the
            // object keeps its own settings.
            s->mute = progress::BoolText::ReadStored(GameEnums::isMuted, "false");
            source_ = s;
        }
    }
    return source_.get();
}

// A null clip just leaves silence. Each call puts the volume back to 0.2, so SetVolume has to come
// after it.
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
    // 20 gives 0.2, the level PlayAudioClip sets.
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
