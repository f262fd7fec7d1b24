// BGSoundManager — the run's background-music player, found or created on first use.
//
//     BGSoundManager::Instance()->PlayAudioClip(runMusic);   // from the start, looping, at 0.2
//     BGSoundManager::Instance()->SetPitch(1.3f);            // booster flight
//
// One looping source on an object that survives scene loads. A source made by the service starts
// with the player's stored mute setting ("isMuted"), so a game started muted plays no run music.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class BGSoundManager : public engine::Behaviour {
  public:
    static BGSoundManager* Instance();

    // Stops what plays, then plays `audioClip` from its start, looping, at volume 0.2.
    void PlayAudioClip(const std::shared_ptr<engine::AudioClip>& audioClip);
    void StopPlaying();
    void SetVolume(float percent);
    // Playback rate, unscaled: 1 is normal.
    void SetPitch(float percent);
    bool IsMute();
    void SetIsMute(bool isMute);

    engine::AudioSource* source();

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<BGSoundManager> _instance;
    static void ResetClassState() { _instance.reset(); }
    LR_CLASS_STATE(BGSoundManager);

    engine::Ref<engine::AudioSource> source_;
};
