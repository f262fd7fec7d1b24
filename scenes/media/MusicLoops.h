// MusicLoops — the game's two music loops, synthesised in code.
//
//     bg->clip = media::MenuMusic();  bg->loop = true;  bg->Play();
//
// Each loop is a whole number of bars, rendered so that every note still sounding at the end
// carries on at the start: with `loop` on, the music runs on without a seam or a click. The clip is
// made on first call and shared afterwards; its samples are made on first need (see Synth.h).
// Mono, 44.1 kHz, peak 0.8.
//   MenuMusic  calm, in C major: pad, bass, bell arpeggio, a soft tune in the second half
//   RunMusic   driving, in A minor: four-on-the-floor drums, saw bass, square arpeggio, a lead line
#pragma once

#include <memory>

namespace engine {
class AudioClip;
}

namespace media {

inline constexpr int kMenuMusicBpm = 100;
inline constexpr int kRunMusicBpm = 140;
inline constexpr int kMusicBars = 8;  // of four beats

std::shared_ptr<engine::AudioClip> MenuMusic();
std::shared_ptr<engine::AudioClip> RunMusic();

}  // namespace media
