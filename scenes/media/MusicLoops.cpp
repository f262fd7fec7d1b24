/*
 * Builds two tunes as lists of timed notes and hands each list to RenderLoop with a length in
 * samples and a peak level. Tempo turns beat positions into seconds. For each bar the helpers
 * append that bar's harmony, and in the faster tune its drums; AddTune then lays a melody over the
 * bars, placed in beats from the start of the loop. The helpers share only the note vector passed
 * to them. MenuMusic and RunMusic build their clip on the first call and return that same clip
 * afterwards.
 */
#include "scenes/media/MusicLoops.h"

#include <array>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "scenes/media/Synth.h"

namespace media {
namespace {

using Clip = std::shared_ptr<engine::AudioClip>;
constexpr float kPeak = 0.8f;
constexpr int kBeatsPerBar = 4;

// A chord as MIDI notes: a root for the bass and three tones for pads and arpeggios.
struct Chord {
    // The tones need not start on the root: F has root 41 but tones 57, 60 and 65, of which only
    // 65 is an F. Code that takes tones[0] gets the lowest tone, not the root.
    int root;
    std::array<int, 3> tones;
};

// One line of a tune: start and length in beats, MIDI note.
struct TuneNote {
    // Counted from the start of the loop, not of the bar: beat 16 opens the fifth bar.
    float beat;
    float beats;
    int midi;
};

// Converts beats to seconds at a tempo, and sizes the loop in whole samples.
struct Tempo {
    int bpm;
    float seconds(float beats) const { return beats * 60.f / static_cast<float>(bpm); }
    // Multiplies before it divides, so rounding down costs less than one sample. 32 beats at
    // 44,100 Hz come to 846,720 frames at 100 bpm and 604,800 at 140, both exact. The tempo must
    // not be zero.
    std::size_t loopFrames() const {
        return static_cast<std::size_t>(kMusicBars * kBeatsPerBar) * kSampleRate * 60 /
               static_cast<std::size_t>(bpm);
    }
};

// The voice comes in by value and serves as a template: start, duration and frequency are
// overwritten for each note, while wave, level, envelope and the rest carry over unchanged.
void AddTune(std::vector<Note>& notes, const Tempo& t, const std::vector<TuneNote>& tune,
             Note voice) {
    for (const TuneNote& n : tune) {
        voice.start = t.seconds(n.beat);
        // Holds nine tenths of the written length, so one beat at 100 bpm lasts 0.54 s of its 0.6
        // s and repeated pitches are struck apart.
        voice.duration = t.seconds(n.beats) * 0.9f;
        voice.frequency = MidiToHz(static_cast<float>(n.midi));
        notes.push_back(voice);
    }
}

// --- Menu music ---------------------------------------------------------------------------------

void AddMenuHarmony(std::vector<Note>& notes, const Tempo& t, const Chord& c, int bar) {
    const float barStart = static_cast<float>(bar * kBeatsPerBar);
    // At 100 bpm the pad is held for 2.28 s of the 2.4 s bar.
    for (int tone : c.tones)  // warm pad held through the bar
        notes.push_back({.start = t.seconds(barStart),
                         .duration = t.seconds(3.8f),
                         .frequency = MidiToHz(static_cast<float>(tone)),
                         .wave = Wave::Triangle,
                         .level = 0.1f,
                         .envelope = {0.25f, 1.f, 0.8f, 0.5f},
                         .lowpass = 1800});
    for (float beat : {0.f, 2.f})  // bass on one and three
        notes.push_back({.start = t.seconds(barStart + beat),
                         .duration = t.seconds(1.6f),
                         .frequency = MidiToHz(static_cast<float>(c.root)),
                         .level = 0.35f,
                         .envelope = {0.01f, 0.3f, 0.6f, 0.15f},
                         .fmRatio = 1.f,
                         .fmIndex = 0.8f});
    // Over the C chord the eight half-beat steps give 72, 76, 79, 84, 79, 76, 72, 76, an octave
    // above the pad.
    const int pattern[] = {0, 1, 2, 3, 2, 1, 0, 1};  // up and down the chord, 3 = octave
    for (int i = 0; i < 8; ++i) {
        const int idx = pattern[i];
        // Index 3 lies past the three tones, so it must be caught before the array is read; it
        // becomes the lowest tone one octave higher.
        const int midi = (idx == 3 ? c.tones[0] + 12 : c.tones[idx]) + 12;
        notes.push_back({.start = t.seconds(barStart + 0.5f * i),
                         .duration = 0.12f,
                         .frequency = MidiToHz(static_cast<float>(midi)),
                         .level = 0.1f,
                         .envelope = {0.003f, 0.12f, 0.f, 0.1f},
                         .fmRatio = 2.f,
                         .fmIndex = 1.2f});
        // The seed counts eighths through the whole loop (101, 103, 105, 107 in the first bar, 109
        // next), so no two hats share one.
        if (i % 2 == 1)  // soft hat on the off-beats
            notes.push_back({.start = t.seconds(barStart + 0.5f * i),
                             .duration = 0.015f,
                             .wave = Wave::Noise,
                             .level = 0.05f,
                             .envelope = {0.001f, 0.01f, 0.f, 0.03f},
                             .highpass = 6000,
                             .seed = static_cast<std::uint32_t>(100 + bar * 8 + i)});
    }
}

Clip MakeMenuMusic() {
    const Tempo t{kMenuMusicBpm};
    const Chord C{48, {60, 64, 67}}, Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, G{43, {59, 62, 67}};
    // One chord per bar. The list must grow with kMusicBars: extra bars without a chord would be
    // zeroed and play MIDI note 0.
    const Chord bars[kMusicBars] = {C, Am, F, G, C, Am, F, G};
    std::vector<Note> notes;
    for (int bar = 0; bar < kMusicBars; ++bar) AddMenuHarmony(notes, t, bars[bar], bar);
    // The tune waits until beat 16 and its last note is written to end on beat 32, exactly the end
    // of the loop. A change of bar count or chords needs these beats and pitches checked too.
    AddTune(notes, t,
            {{16, 1, 76},
             {17, 1, 79},
             {18, 1.5f, 81},
             {19.5f, 0.5f, 79},
             {20, 2, 76},
             {22, 1, 72},
             {23, 1, 74},
             {24, 1, 72},
             {25, 1, 69},
             {26, 2, 72},
             {28, 1, 74},
             {29, 1, 71},
             {30, 2, 67}},
            {.level = 0.14f,
             .envelope = {0.03f, 0.3f, 0.7f, 0.2f},
             .vibratoHz = 5.f,
             .vibratoDepth = 0.15f});
    // The length comes from the tempo, not from the last note, so the loop stays 32 beats long
    // even if a note rings past its end.
    return RenderLoop("menu music", notes, t.loopFrames(), kPeak);
}

// --- Run music ----------------------------------------------------------------------------------

void AddDrums(std::vector<Note>& notes, const Tempo& t, int bar) {
    const float barStart = static_cast<float>(bar * kBeatsPerBar);
    for (int beat = 0; beat < kBeatsPerBar; ++beat) {
        const float at = t.seconds(barStart + static_cast<float>(beat));
        // The kick sounds on every beat, its pitch set to fall from 160 to 45. Its duration is in
        // plain seconds, so a tempo change moves the hits apart or together without stretching
        // them.
        notes.push_back({.start = at,
                         .duration = 0.12f,
                         .frequency = 160,
                         .frequencyEnd = 45,
                         .level = 0.55f,
                         .envelope = {0.001f, 0.08f, 0.3f, 0.1f},
                         .drive = 1.5f});
        if (beat % 2 == 1) {  // snare on two and four
            // Snare seeds run from 201 to 231 and the hats below start at 300, so the two sets of
            // noise never use the same seed.
            notes.push_back({.start = at,
                             .duration = 0.08f,
                             .wave = Wave::Noise,
                             .level = 0.35f,
                             .envelope = {0.001f, 0.05f, 0.2f, 0.1f},
                             .lowpass = 6000,
                             .highpass = 800,
                             .seed = static_cast<std::uint32_t>(200 + bar * 4 + beat)});
            // A short pitched note starts together with the noise and gives the snare its body.
            notes.push_back({.start = at,
                             .duration = 0.06f,
                             .frequency = 220,
                             .frequencyEnd = 160,
                             .level = 0.2f,
                             .envelope = {0.001f, 0.04f, 0.2f, 0.05f}});
        }
    }
    for (int i = 0; i < kBeatsPerBar * 2; ++i)  // hats on every eighth, accented off-beats
        notes.push_back({.start = t.seconds(barStart + 0.5f * static_cast<float>(i)),
                         .duration = 0.015f,
                         .wave = Wave::Noise,
                         .level = (i % 2 == 1) ? 0.1f : 0.06f,
                         .envelope = {0.001f, 0.01f, 0.f, 0.03f},
                         .highpass = 7000,
                         .seed = static_cast<std::uint32_t>(300 + bar * 8 + i)});
}

void AddRunHarmony(std::vector<Note>& notes, const Tempo& t, const Chord& c, int bar) {
    const float barStart = static_cast<float>(bar * kBeatsPerBar);
    // Semitones above the chord root, one per half beat: over Am (root 45) the bass plays 45, 45,
    // 57, 45, 45, 57, 45, 52.
    const int bassPattern[] = {0, 0, 12, 0, 0, 12, 0, 7};  // root, octave, fifth
    for (int i = 0; i < 8; ++i)
        notes.push_back({.start = t.seconds(barStart + 0.5f * static_cast<float>(i)),
                         .duration = t.seconds(0.4f),
                         .frequency = MidiToHz(static_cast<float>(c.root + bassPattern[i])),
                         .wave = Wave::Saw,
                         .level = 0.3f,
                         .envelope = {0.003f, 0.1f, 0.6f, 0.04f},
                         .lowpass = 900,
                         .lowpassEnd = 500});
    // Four steps per beat, repeated each beat and raised an octave: Am gives 69, 72, 76, 72.
    // Because no step exceeds 2, the tones can be indexed directly, unlike in the menu pattern.
    const int arp[] = {0, 1, 2, 1};
    for (int i = 0; i < 16; ++i)
        notes.push_back({.start = t.seconds(barStart + 0.25f * static_cast<float>(i)),
                         .duration = 0.05f,
                         .frequency = MidiToHz(static_cast<float>(c.tones[arp[i % 4]] + 12)),
                         .wave = Wave::Square,
                         .duty = 0.3f,
                         .level = 0.06f,
                         .envelope = {0.002f, 0.05f, 0.3f, 0.04f},
                         .lowpass = 4000});
}

Clip MakeRunMusic() {
    const Tempo t{kRunMusicBpm};
    const Chord Am{45, {57, 60, 64}}, F{41, {57, 60, 65}}, C{48, {60, 64, 67}}, G{43, {59, 62, 67}};
    // The same four chords as the menu music, but starting from Am, which moves the tune's centre
    // to the minor.
    const Chord bars[kMusicBars] = {Am, F, C, G, Am, F, C, G};
    std::vector<Note> notes;
    for (int bar = 0; bar < kMusicBars; ++bar) {
        AddDrums(notes, t, bar);
        AddRunHarmony(notes, t, bars[bar], bar);
    }
    // Like the menu tune, this lead enters at beat 16 and fills the second half up to beat 32, so
    // the first four bars are drums and harmony alone.
    AddTune(notes, t,
            {{16, 1.5f, 76},
             {17.5f, 0.5f, 74},
             {18, 1, 72},
             {19, 1, 74},
             {20, 2, 72},
             {22, 1, 69},
             {23, 1, 72},
             {24, 1.5f, 79},
             {25.5f, 0.5f, 76},
             {26, 2, 76},
             {28, 1, 74},
             {29, 1, 71},
             {30, 1, 74},
             {31, 1, 79}},
            {.wave = Wave::Square,
             .level = 0.1f,
             .envelope = {0.01f, 0.2f, 0.6f, 0.08f},
             .vibratoHz = 6.f,
             .vibratoDepth = 0.12f,
             .lowpass = 3000});
    return RenderLoop("run music", notes, t.loopFrames(), kPeak);
}

}  // namespace

Clip MenuMusic() {
    // A function-local static is initialised once, even when several threads call at the same
    // time. Callers all get the same clip object, so a change made to it through one pointer is
    // seen by the others, and it stays alive until the program exits.
    static const Clip clip = MakeMenuMusic();
    return clip;
}

Clip RunMusic() {
    static const Clip clip = MakeRunMusic();
    return clip;
}

}  // namespace media
