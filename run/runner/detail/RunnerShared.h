// RunnerShared — small steps the player runner's source files share (private to run/runner/).
//
//   PlayEffect(clip)       an effect sound through the sound service, at the effect volume
//   PlayHudSound(sound)    one of the HUD's sounds, when there is a HUD and the clip is set
//   SilenceRunningLoop()   the HUD's running loop falls silent
//   PushBack(obj)          a used pickup or water trigger moves back along the track
//   Flag(anim, name)       an animator bool, false without an animator
//   Track()                the live track builder, or nullptr
#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "frontend/SoundManager.h"
#include "run/LoopTrackCs.h"
#include "run/RunHud.h"
#include "run/runner/Tuning.h"

namespace run::runner::detail {

// Plays even an empty clip: the sound service then says so in the log.
inline void PlayEffect(const RunHud::Clip& clip) {
    if (SoundManager* sm = SoundManager::Instance()) sm->PlayAudioClip(clip, tuning::kEffectVolume);
}

inline void PlayHudSound(RunHud::Sound sound) {
    RunHud* hud = RunHud::Live();
    if (hud && hud->SoundClip(sound)) PlayEffect(hud->SoundClip(sound));
}

inline void SilenceRunningLoop() {
    if (RunHud* hud = RunHud::Live()) hud->SilenceRunningLoop();
}

// It stays active and keeps its parent, so it travels on with its segment and is met again when
// the segment comes round.
inline void PushBack(engine::GameObject& obj) {
    obj.transform().Translate({0, 0, -tuning::kPushBack});
}

inline bool Flag(const engine::Ref<engine::Animator>& anim, const char* name) {
    return anim && anim->GetBool(name);
}

inline LoopTrackCs* Track() {
    return LoopTrackCs::looptrackCs.get();
}

}  // namespace run::runner::detail
