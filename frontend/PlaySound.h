// PlaySound — one source of the effect pool (see SoundManager).
//
// The object carries the audio source; this behaviour tells the pool whether the source is busy
// (`isPlayingClip`) and takes the pool's volume and mute broadcasts while it is enabled: it
// subscribes whenever it becomes enabled and unsubscribes whenever it is disabled or destroyed.
// The pool hands it the two calls that do so (`subscribe`, `unsubscribe`) when it makes the source.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"

namespace engine {
class AudioSource;
}

class PlaySound : public engine::Behaviour {
  public:
    bool isPlayingClip = false;
    std::function<void(PlaySound&)> subscribe, unsubscribe;

    engine::AudioSource* source() const;

    void HandleSetVolumeEvent(float percent);
    void HandleMuteEvent(bool isMute);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::Ref<engine::AudioSource> source_;
};
