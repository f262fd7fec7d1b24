// Voice — one clip sounding on an audio back end, and the numbers that shape it.
//
// An AudioSource plays its clip and each of its one-shots on voices of their own; a voice ends by
// itself at the end of a clip that does not loop. VoiceState is what a back end reports about a
// voice, for the engine's bookkeeping, tools and tests. Game code works with AudioSource, not with
// voices.
#pragma once

#include <cstdint>
#include <memory>

namespace engine {

// The mix group a source plays in: the player's music and effects volumes are gains over these
// (AudioSystem::SetGroupGain), on top of the source's own volume, so no source's volume undoes
// them.
enum class AudioGroup { Effects, Music };
inline constexpr int kAudioGroupCount = 2;

class AudioClip;

// Identifies a voice on its back end; 0 is "no voice". Ids are never reused by a back end.
using VoiceId = std::uint64_t;

struct VoiceParams {
    float gain = 1;   // 0 .. kMaxVoiceGain, after volume, one-shot scale and mute
    float pitch = 1;  // playback rate: 1.3 plays 30 % faster and higher
    bool loop = false;
    friend bool operator==(const VoiceParams&, const VoiceParams&) = default;
};

inline constexpr float kMinPitch = 0.05f;
inline constexpr float kMaxPitch = 3.f;
inline constexpr float kMaxVoiceGain = 4.f;

struct VoiceState {
    std::shared_ptr<const AudioClip> clip;
    VoiceParams params;
    float position = 0;  // seconds into the clip
    bool paused = false;
};

}  // namespace engine
