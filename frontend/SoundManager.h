// SoundManager — the game's sound-effect player, found or created on first use.
//
//     SoundManager::Instance()->PlayAudioClip(jumpClip, 0.6f);
//     SoundManager::Instance()->SetVolume(90);   // every effect source at 0.9
//
// The service lives on its own object that survives scene loads. Effects play as one-shots on its
// source, so any number overlap. A missing clip is not an error: it writes "SoundClip not given
// CHECK" and plays nothing.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/ClassState.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundManager : public engine::Behaviour {
  public:
    // The live service: the remembered one, else any in the loaded scenes, else a new object
    // "SoundManager". Null only without an engine.
    static SoundManager* Instance();

    void PlayAudioClip(const std::shared_ptr<engine::AudioClip>& clip, float Volumme);
    // Volume of the effect sources in percent.
    void SetVolume(float percent);
    bool IsMute() const;
    void SetIsMute(bool isMute);

    engine::AudioSource* source();

    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Ref<SoundManager> _instance;
    static void ResetClassState() { _instance.reset(); }
    LR_CLASS_STATE(SoundManager);

    engine::Ref<engine::AudioSource> source_;
};
