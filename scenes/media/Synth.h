// Synth — the little synthesiser the game's sounds and music are made with.
//
//     std::vector<media::Note> notes = {
//         {.start = 0.00f, .duration = 0.06f, .frequency = 988, .wave = media::Wave::Square},
//         {.start = 0.07f, .duration = 0.15f, .frequency = 1319, .wave = media::Wave::Square},
//     };
//     auto clip = media::RenderEffect("coin", notes, 0.7f);
//
// A Note is one event: an oscillator (sine, square, triangle, saw or noise) with an ADSR envelope,
// an optional exponential pitch glide, vibrato, two-operator FM, a one-pole low-pass / high-pass
// filter and soft saturation. RenderEffect mixes notes into a clip just long enough for them and
// normalises its peak; RenderLoop mixes into a fixed length and wraps every tail that runs past the
// end back to the start, so the clip loops without a seam. Everything is deterministic: noise comes
// from each note's own seed. Square and saw are band-limited (PolyBLEP) so high notes stay clean.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace media {

inline constexpr int kSampleRate = 44100;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Envelope {
    float attack = 0.005f;  // seconds from 0 to full level
    float decay = 0.08f;    // time constant of the fall towards the sustain level
    float sustain = 0.7f;   // level held until the note's duration is over
    float release = 0.05f;  // seconds from the held level to 0, after the duration
};

struct Note {
    float start = 0;         // seconds
    float duration = 0.1f;   // seconds held before the release
    float frequency = 440;   // Hz (for noise: ignored)
    float frequencyEnd = 0;  // Hz at the end of the note; 0 = no glide
    Wave wave = Wave::Sine;
    float duty = 0.5f;   // square: fraction of the period spent high
    float level = 0.5f;  // peak amplitude before the mix is normalised
    Envelope envelope{};
    float vibratoHz = 0;     // vibrato rate
    float vibratoDepth = 0;  // vibrato depth in semitones
    float fmRatio = 0;       // FM modulator frequency ÷ carrier frequency (sine carrier only)
    float fmIndex = 0;       // FM depth; follows the envelope, so the attack is brightest
    float lowpass = 0;       // one-pole low-pass cut-off in Hz; 0 = off
    float lowpassEnd = 0;    // cut-off at the note's end; 0 = constant
    float highpass = 0;      // one-pole high-pass cut-off in Hz; 0 = off
    float drive = 0;         // soft saturation amount; 0 = clean
    std::uint32_t seed = 1;  // noise seed

    float end() const { return start + duration + envelope.release; }
};

// Frequency of a MIDI note number (69 = A4 = 440 Hz).
float MidiToHz(float midiNote);

// Adds one note into `buffer`. With `wrap`, samples past the end continue at the start.
void MixNote(std::span<float> buffer, const Note& note, bool wrap);
// Scales `buffer` so that its largest magnitude is `peak` (silence stays silence).
void Normalise(std::span<float> buffer, float peak);

// The clips below know their length at once and make their samples on first need, off the main
// thread (see AudioClip::Deferred): from the sound cache (PcmCache, in the user's cache folder)
// when an earlier start made them, else by mixing the notes, keeping the result there. A silent
// run never makes them at all.
//
// A one-shot sound: as long as its notes plus a short tail, normalised to `peak`, with the last few
// milliseconds faded so it never ends on a click.
std::shared_ptr<engine::AudioClip> RenderEffect(std::string name, const std::vector<Note>& notes,
                                                float peak);
// A seamless loop of exactly `frames` samples, normalised to `peak`.
std::shared_ptr<engine::AudioClip> RenderLoop(std::string name, const std::vector<Note>& notes,
                                              std::size_t frames, float peak);

}  // namespace media
