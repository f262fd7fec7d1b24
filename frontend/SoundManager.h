// SoundManager — the game's sound-effect player: a growing pool of effect sources.
//
//     SoundManager::Instance()->PlayAudioClip(jumpClip, 0.6f);
//     SoundManager::Instance()->SetVolume(90);     // every enabled pool source at 0.9
//     SoundManager::Instance()->SetIsMute(true);   // every enabled pool source muted
//
// Found or created on first use: the remembered service, else any in the loaded scenes, else a new
// object "SoundManager". It survives scene loads, and so do its pool sources (its children).
//
// Each pool source (`PlaySound`, on an object "AudioSource<n>", n counted from 1) plays one effect
// at a time and stays busy for the clip's length in scaled game time (a pause keeps it busy). An
// effect takes the first idle source; when all are busy a new one joins the pool, so the pool grows
// to the peak number of simultaneous effects and is never trimmed.
//
// Volume and mute reach the sources through the class-level `SetVolumeEvent` / `MuteEvent`, to
// which every enabled source subscribes. A new source starts at the volume it was created with
// (0.6) and with the mute flag of source 0; the first source of an empty pool takes the player's
// stored mute setting ("isMuted"), so a game started muted plays no effect.
//
// A missing clip is not an error: it writes "SoundClip not given CHECK" and plays nothing.
#pragma once

#include <memory>
#include <vector>

#include "engine/audio/Voice.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/HandlerList.h"

namespace engine {
class AudioClip;
}  // namespace engine

class PlaySound;

class SoundManager : public engine::Behaviour {
  public:
    using Clip = std::shared_ptr<engine::AudioClip>;
    using SetVolumeDelegate = engine::HandlerList<float>;
    using MuteDelegate = engine::HandlerList<bool>;

    // Every enabled pool source's volume handler (argument: volume 0..1).
    static inline SetVolumeDelegate SetVolumeEvent;
    // Every enabled pool source's mute handler.
    static inline MuteDelegate MuteEvent;
    static void ResetClassState();
    LR_CLASS_STATE(SoundManager);

    // The live service. Null only without an engine.
    static SoundManager* Instance();

    std::vector<engine::Ref<PlaySound>> AudioSources;  // the pool, oldest first
    std::vector<Clip> Clips;                           // effects addressable by index
    // When set, new pool sources are copies of this object (it must carry an audio source).
    engine::Ref<engine::GameObject> sourceTemplate;

    void PlayAudioClip(const Clip& clip, float Volumme);
    // Clip `clipNo` of `Clips` at 0.6; an index outside the table is logged and plays nothing.
    void PlayAudioClip(int clipNo);
    // Keeps `customSource` as the template of every later pool source, then plays at 0.6.
    void PlayAudioClip(engine::GameObject* customSource, const Clip& clip);
    void PlayAudioClip(engine::GameObject* customSource, int clipNo);

    PlaySound* CreateAudioSource(float volumme);
    void SetVolume(float percent);
    // The mute flag of pool source 0 (false for an empty pool).
    bool IsMute() const;
    void SetIsMute(bool isMute);

    // What the pool sounds right now, source by source (for tools and tests).
    std::vector<engine::VoiceState> voices() const;
    // Silences every pool source at once (the sources stay busy until their clips' time is up).
    void StopAll();

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Coroutine PlayClip(engine::Ref<PlaySound> source, Clip audioClip, float Volumme);

    static inline engine::Ref<SoundManager> _instance;
};
