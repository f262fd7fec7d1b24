/*
 * Plays sound effects through a pool of sources that grows on demand. The PlayAudioClip overloads
 * end in the one taking a clip and a volume, which picks the first idle source or has
 * CreateAudioSource add one, then starts the PlayClip coroutine on it. That coroutine holds the
 * source's isPlayingClip flag for the clip's length, and the flag is what the next search reads.
 * Volume and mute changes travel separately, through two static handler lists that the sources
 * join and leave by their subscribe and unsubscribe hooks.
 */
#include "frontend/SoundManager.h"

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "frontend/PlaySound.h"
#include "progress/BoolText.h"
#include "progress/GameEnums.h"

namespace {
constexpr float kEffectVolume = 0.6f;
}

void SoundManager::ResetClassState() {
    // Assigning fresh lists drops the handlers still registered, which hold references to their
    // sources.
    SetVolumeEvent = SetVolumeDelegate{};
    MuteEvent = MuteDelegate{};
    _instance.reset();
}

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

void SoundManager::PlayAudioClip(const Clip& clip, float Volumme) {
    // Returning here also protects PlayClip, which dereferences the clip for its length.
    if (!clip) {
        engine::Debug::Log("SoundClip not given CHECK");
        return;
    }
    for (const engine::Ref<PlaySound>& source : AudioSources) {
        // An empty reference stays in the pool and is passed over, so indices and names of the
        // others do not shift.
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
    // Both ends are checked before the cast to an unsigned index: with 4 clips, 0 to 3 pass, while
    // -1 and 4 are logged.
    if (clipNo < 0 || clipNo >= static_cast<int>(Clips.size())) {
        engine::Debug::LogError("SoundManager: no clip number ", clipNo, " (", Clips.size(),
                                " clips)");
        return;
    }
    PlayAudioClip(Clips[static_cast<std::size_t>(clipNo)], kEffectVolume);
}

void SoundManager::PlayAudioClip(engine::GameObject* customSource, const Clip& clip) {
    // The template matters only when the pool has to grow; an idle source already in it is used
    // first, whatever it was made from.
    sourceTemplate = customSource;
    PlayAudioClip(clip, kEffectVolume);
}

void SoundManager::PlayAudioClip(engine::GameObject* customSource, int clipNo) {
    sourceTemplate = customSource;
    PlayAudioClip(clipNo);
}

PlaySound* SoundManager::CreateAudioSource(float volumme) {
    // Read before the new source joins the pool: an empty pool follows the player's stored mute
    // setting, so a game started muted plays no effect.
    const bool muted = AudioSources.empty()
                           ? progress::BoolText::ReadStored(GameEnums::isMuted, "false")
                           : IsMute();
    engine::GameObject* obj = nullptr;
    engine::AudioSource* audio = nullptr;
    if (sourceTemplate) {
        obj = engine::Instantiate(sourceTemplate.get());
        audio = obj ? obj->GetComponent<engine::AudioSource>() : nullptr;
        // A copy without an audio source is destroyed and obj cleared, so the plain object below
        // takes its place and the effect still plays.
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
    // The source joins the broadcasts whenever it is enabled (it is enabled as it is added).
    auto* sound = obj->AddComponent<PlaySound>();
    // The handlers capture the source by reference and are keyed by its address, so they must be
    // removed before it goes away.
    sound->subscribe = [](PlaySound& s) {
        SetVolumeEvent.Remove(&s);  // once, however often it is enabled
        MuteEvent.Remove(&s);
        SetVolumeEvent.Add(&s, [&s](float v) { s.HandleSetVolumeEvent(v); });
        MuteEvent.Add(&s, [&s](bool m) { s.HandleMuteEvent(m); });
    };
    sound->unsubscribe = [](PlaySound& s) {
        SetVolumeEvent.Remove(&s);
        MuteEvent.Remove(&s);
    };
    // Adding the component enabled it before the hooks were set, so the first subscription is made
    // by hand.
    sound->subscribe(*sound);
    // Earlier mute broadcasts never reached this source, so it is given the flag directly.
    audio->mute = muted;
    audio->volume = volumme;
    AudioSources.push_back(sound);
    // Named after joining the pool, so the first source becomes "AudioSource1".
    obj->name = "AudioSource" + std::to_string(AudioSources.size());
    return sound;
}

// The source and clip are taken by value because the coroutine outlives the call that started it.
engine::Coroutine SoundManager::PlayClip(engine::Ref<PlaySound> source, Clip audioClip,
                                         float Volumme) {
    source->isPlayingClip = true;
    if (engine::AudioSource* audio = source->source()) {
        audio->PlayOneShot(audioClip);
        audio->volume = Volumme;
    }
    co_await engine::WaitForSeconds(audioClip->length());
    // The source may have been destroyed during the wait, so it is tested again before the flag is
    // cleared.
    if (source) source->isPlayingClip = false;
}

void SoundManager::SetVolume(float percent) {
    SetVolumeEvent(percent * 0.01f);
}

bool SoundManager::IsMute() const {
    // Source 0 speaks for the whole pool; if its reference is empty, the answer is false.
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
