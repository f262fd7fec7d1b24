/*
 * Describes the game's sound effects as short lists of notes and has the synthesiser render each
 * list into a clip. A Make function builds the notes, with start times and durations in seconds,
 * and passes them to RenderEffect, or to RenderLoop for the footsteps. The public function of each
 * sound keeps the result in a local static, so the first call does the rendering and later calls
 * return the same pointer. The sounds share no state and can be asked for in any order.
 */
#include "scenes/media/SoundEffects.h"

#include <vector>

#include "engine/audio/AudioClip.h"
#include "scenes/media/Synth.h"

namespace media {
namespace {

using Clip = std::shared_ptr<engine::AudioClip>;
// Shared by the one-shot effects; the running loop passes its own lower value, 0.6. The levels
// inside a recipe set the balance between its notes.
constexpr float kPeak = 0.8f;

// A plucked envelope: instant attack, falling to nothing with time constant `decay`.
constexpr Envelope Pluck(float decay, float release = 0.05f) {
    // The third value, the sustain, is 0, so a plucked note dies away however long its duration
    // is. Notes that must hold their tone write out an envelope instead. The rise of 0.002 s is
    // short but not zero, since a wave that starts at full level clicks.
    return {0.002f, decay, 0.f, release};
}

// Two beeps, the second a fourth higher and starting at 0.07 s, just where the first one's
// duration ends. The third note doubles the second an octave up (2637 is twice 1319) to brighten
// it, so a change to one pitch needs the same change to the other. Designated initialisers must
// follow the order in which Note declares its fields, here and in the recipes below, and a field
// left out takes Note's default.
Clip MakeCoin() {
    return RenderEffect("coin",
                        {
                            {.start = 0.f,
                             .duration = 0.07f,
                             .frequency = 988,
                             .wave = Wave::Square,
                             .duty = 0.25f,
                             .level = 0.35f,
                             .envelope = {0.002f, 0.2f, 0.8f, 0.01f},
                             .lowpass = 6000},
                            {.start = 0.07f,
                             .duration = 0.22f,
                             .frequency = 1319,
                             .wave = Wave::Square,
                             .duty = 0.25f,
                             .level = 0.35f,
                             .envelope = Pluck(0.09f, 0.04f),
                             .lowpass = 6000},
                            {.start = 0.07f,
                             .duration = 0.25f,
                             .frequency = 2637,
                             .level = 0.12f,
                             .envelope = Pluck(0.08f),
                             .fmRatio = 2.f,
                             .fmIndex = 1.f},
                        },
                        kPeak);
}

// A chirp that climbs one octave, 520 to 1040 Hz, followed by a plucked tone. The tone starts at
// 0.04 s, 0.01 s before the chirp's duration ends, so the two run into each other without a hole.
Clip MakeFruit() {
    return RenderEffect("fruit",
                        {
                            {.duration = 0.05f,
                             .frequency = 520,
                             .frequencyEnd = 1040,
                             .level = 0.6f,
                             .envelope = {0.002f, 0.05f, 0.5f, 0.03f}},
                            {.start = 0.04f,
                             .duration = 0.16f,
                             .frequency = 784,
                             .level = 0.35f,
                             .envelope = Pluck(0.06f),
                             .fmRatio = 1.f,
                             .fmIndex = 2.f},
                        },
                        kPeak);
}

// Both notes sweep upwards over the same 0.18 s, and the second has exactly half the first one's
// frequency at each end (140 and 380 against 280 and 760). That keeps them an octave apart
// throughout, so they are heard as one voice; change the pitches and durations together.
Clip MakeJump() {
    return RenderEffect("jump",
                        {
                            {.duration = 0.18f,
                             .frequency = 280,
                             .frequencyEnd = 760,
                             .wave = Wave::Square,
                             .level = 0.3f,
                             .envelope = {0.004f, 0.12f, 0.35f, 0.06f},
                             .lowpass = 3200},
                            {.duration = 0.18f,
                             .frequency = 140,
                             .frequencyEnd = 380,
                             .level = 0.4f,
                             .envelope = {0.004f, 0.1f, 0.3f, 0.06f}},
                        },
                        kPeak);
}

// The noise darkens as its lowpass falls from 3500 to 350 Hz, while a quiet low tone drops under
// it. The tone ends 0.05 s earlier, which leaves the last moment to the noise.
Clip MakeSlide() {
    return RenderEffect("slide",
                        {
                            {.duration = 0.3f,
                             .wave = Wave::Noise,
                             .level = 0.9f,
                             .envelope = {0.03f, 0.25f, 0.5f, 0.08f},
                             .lowpass = 3500,
                             .lowpassEnd = 350,
                             .seed = 3},
                            {.duration = 0.25f,
                             .frequency = 190,
                             .frequencyEnd = 80,
                             .level = 0.25f,
                             .envelope = {0.02f, 0.2f, 0.4f, 0.06f}},
                        },
                        kPeak);
}

// The noise sits between a fixed highpass at 1200 Hz and a lowpass that falls to 2200 Hz. The
// lowpass has to end above the highpass, or the band would close and the sound would vanish before
// its end.
Clip MakeLaneChange() {
    return RenderEffect("lane change",
                        {
                            {.duration = 0.1f,
                             .wave = Wave::Noise,
                             .level = 0.9f,
                             .envelope = {0.02f, 0.08f, 0.5f, 0.06f},
                             .lowpass = 6500,
                             .lowpassEnd = 2200,
                             .highpass = 1200,
                             .seed = 5},
                            {.duration = 0.06f,
                             .frequency = 540,
                             .frequencyEnd = 720,
                             .level = 0.12f,
                             .envelope = Pluck(0.04f)},
                        },
                        kPeak);
}

// The opposite movement to the lane change: the lowpass rises from 1500 to 6000 Hz, so the noise
// opens up. The slower attack of 0.05 s, over a third of the duration, makes it swell instead of
// strike.
Clip MakeSwipe() {
    return RenderEffect("swipe",
                        {
                            {.duration = 0.14f,
                             .wave = Wave::Noise,
                             .level = 0.9f,
                             .envelope = {0.05f, 0.1f, 0.6f, 0.06f},
                             .lowpass = 1500,
                             .lowpassEnd = 6000,
                             .highpass = 600,
                             .seed = 7},
                        },
                        kPeak);
}

// Three layers make the blow: a driven tone that falls from 140 to 38 Hz for the weight, a noise
// burst of 0.07 s for the contact, and a quiet square wave, filtered at 700 Hz, that adds some
// body between them.
Clip MakeHit() {
    return RenderEffect("hit",
                        {
                            {.duration = 0.3f,
                             .frequency = 140,
                             .frequencyEnd = 38,
                             .level = 0.9f,
                             .envelope = {0.002f, 0.12f, 0.2f, 0.1f},
                             .drive = 2.f},
                            {.duration = 0.07f,
                             .wave = Wave::Noise,
                             .level = 0.6f,
                             .envelope = Pluck(0.04f, 0.03f),
                             .lowpass = 1400,
                             .seed = 11},
                            {.duration = 0.12f,
                             .frequency = 95,
                             .frequencyEnd = 55,
                             .wave = Wave::Square,
                             .level = 0.15f,
                             .envelope = Pluck(0.06f),
                             .lowpass = 700},
                        },
                        kPeak);
}

// Two noise layers form the water: a loud one that darkens to 500 Hz, and a thinner one that
// starts 0.06 s later and has its lows removed below 900 Hz. The list is a vector because the
// bubbles are added by a loop.
Clip MakeSplash() {
    std::vector<Note> notes = {
        {.duration = 0.35f,
         .wave = Wave::Noise,
         .level = 0.9f,
         .envelope = {0.005f, 0.15f, 0.25f, 0.2f},
         .lowpass = 3000,
         .lowpassEnd = 500,
         .seed = 13},
        {.start = 0.06f,
         .duration = 0.2f,
         .wave = Wave::Noise,
         .level = 0.4f,
         .envelope = Pluck(0.1f, 0.1f),
         .lowpass = 5000,
         .lowpassEnd = 1500,
         .highpass = 900,
         .seed = 17},
    };
    // Bubbles: quick upward sine chirps, scattered after the burst.
    const float bubbles[][2] = {{0.12f, 320}, {0.19f, 410}, {0.24f, 290}, {0.31f, 520},
                                {0.37f, 380}, {0.45f, 460}, {0.52f, 350}};
    // Each bubble rises to 2.4 times its pitch, so the first goes from 320 to 768 Hz. The starts
    // are 0.05 to 0.08 s apart and a bubble lasts 0.035 s; the uneven times and unordered pitches
    // keep them from sounding like a tune.
    for (const auto& [at, hz] : bubbles)
        notes.push_back({.start = at,
                         .duration = 0.035f,
                         .frequency = hz,
                         .frequencyEnd = hz * 2.4f,
                         .level = 0.18f,
                         .envelope = {0.003f, 0.03f, 0.4f, 0.02f}});
    return RenderEffect("splash", notes, kPeak);
}

Clip MakePowerUp() {
    std::vector<Note> notes;
    const float steps[] = {72, 76, 79, 84, 88};  // C5 E5 G5 C6 E6
    // The notes start 0.055 s apart and last 0.05 s, so they stay separate, and the fifth starts
    // at 0.22 s and is held for 0.25 s. Only that one has vibrato: at 7 Hz a note of 0.05 s would
    // get through about a third of one swing and just sound out of tune.
    for (int i = 0; i < 5; ++i) {
        const bool last = i == 4;
        const float hz = MidiToHz(steps[i]);
        notes.push_back({.start = 0.055f * i,
                         .duration = last ? 0.25f : 0.05f,
                         .frequency = hz,
                         .wave = Wave::Square,
                         .level = 0.22f,
                         .envelope = {0.003f, 0.1f, 0.5f, last ? 0.12f : 0.03f},
                         .vibratoHz = last ? 7.f : 0.f,
                         .vibratoDepth = last ? 0.2f : 0.f,
                         .lowpass = 5000});
        // A soft pluck an octave above each step, at the same start time, gives the square wave a
        // bright edge.
        notes.push_back({.start = 0.055f * i,
                         .duration = 0.08f,
                         .frequency = hz * 2,
                         .level = 0.1f,
                         .envelope = Pluck(0.06f),
                         .fmRatio = 3.f,
                         .fmIndex = 1.5f});
    }
    return RenderEffect("power-up", notes, kPeak);
}

// The tone and the filter on the noise climb together over the same 0.55 s, the tone from 180 to
// 1250 Hz and the lowpass from 400 to 6000 Hz, so both layers reach their top at once. Keep the
// two durations equal.
Clip MakeSecondPowerUp() {
    return RenderEffect("second power-up",
                        {
                            {.duration = 0.55f,
                             .frequency = 180,
                             .frequencyEnd = 1250,
                             .level = 0.45f,
                             .envelope = {0.02f, 0.4f, 0.7f, 0.15f},
                             .vibratoHz = 9.f,
                             .vibratoDepth = 0.4f,
                             .fmRatio = 1.5f,
                             .fmIndex = 2.5f},
                            {.duration = 0.55f,
                             .wave = Wave::Noise,
                             .level = 0.35f,
                             .envelope = {0.1f, 0.4f, 0.6f, 0.15f},
                             .lowpass = 400,
                             .lowpassEnd = 6000,
                             .seed = 19},
                        },
                        kPeak);
}

// Two very short notes an octave apart, 1800 and 900 Hz. Their release times, 0.03 and 0.04 s, are
// longer than the notes themselves, so much of the tick lies in the fade.
Clip MakeTimerTick() {
    return RenderEffect(
        "timer tick",
        {
            {.duration = 0.01f, .frequency = 1800, .level = 0.5f, .envelope = Pluck(0.015f, 0.03f)},
            {.duration = 0.02f,
             .frequency = 900,
             .wave = Wave::Triangle,
             .level = 0.5f,
             .envelope = Pluck(0.025f, 0.04f)},
        },
        kPeak);
}

// The noise burst lasts only 0.004 s, so it gives its own release of 0.006 s; Pluck's default of
// 0.05 s would be over ten times the length of the burst.
Clip MakeButtonClick() {
    return RenderEffect("button click",
                        {
                            {.duration = 0.03f,
                             .frequency = 1200,
                             .frequencyEnd = 700,
                             .level = 0.6f,
                             .envelope = Pluck(0.02f, 0.03f)},
                            {.duration = 0.004f,
                             .wave = Wave::Noise,
                             .level = 0.3f,
                             .envelope = Pluck(0.004f, 0.006f),
                             .highpass = 3000,
                             .seed = 23},
                        },
                        kPeak);
}

// A G major chord, spread out: the notes start at 0, 0.07, 0.14 and 0.21 s but last 0.5 s each, so
// all four sound together once the last has entered. The FM ratio of 3.5 is not a whole number,
// which puts overtones between the harmonics and gives a bell-like tone.
Clip MakeUnlock() {
    std::vector<Note> notes;
    const float chord[] = {79, 83, 86, 91};  // G5 B5 D6 G6
    for (int i = 0; i < 4; ++i)
        notes.push_back({.start = 0.07f * i,
                         .duration = 0.5f,
                         .frequency = MidiToHz(chord[i]),
                         .level = 0.3f,
                         .envelope = Pluck(0.22f, 0.15f),
                         .fmRatio = 3.5f,
                         .fmIndex = 1.8f});
    // A faint hiss above 7000 Hz that enters at 0.2 s, just before the top note, and swells slowly
    // behind it.
    notes.push_back({.start = 0.2f,
                     .duration = 0.4f,
                     .wave = Wave::Noise,
                     .level = 0.08f,
                     .envelope = {0.1f, 0.2f, 0.3f, 0.2f},
                     .highpass = 7000,
                     .seed = 29});
    return RenderEffect("unlock", notes, kPeak);
}

Clip MakeMission() {
    std::vector<Note> notes;
    const float tune[] = {67, 72, 76, 79};  // G4 C5 E5 G5
    // Each tune note is added twice at the same pitch and time, as a square wave for the edge and
    // a triangle wave for the body. Notes start every 0.12 s and last 0.1 s, which leaves a small
    // gap; the last is held for 0.42 s with vibrato.
    for (int i = 0; i < 4; ++i) {
        const bool last = i == 3;
        const float hz = MidiToHz(tune[i]);
        notes.push_back({.start = 0.12f * i,
                         .duration = last ? 0.42f : 0.1f,
                         .frequency = hz,
                         .wave = Wave::Square,
                         .level = 0.2f,
                         .envelope = {0.005f, 0.15f, 0.6f, last ? 0.18f : 0.03f},
                         .vibratoHz = last ? 6.f : 0.f,
                         .vibratoDepth = last ? 0.25f : 0.f,
                         .lowpass = 3500});
        notes.push_back({.start = 0.12f * i,
                         .duration = last ? 0.42f : 0.1f,
                         .frequency = hz,
                         .wave = Wave::Triangle,
                         .level = 0.3f,
                         .envelope = {0.005f, 0.15f, 0.6f, last ? 0.18f : 0.03f}});
    }
    // A low C under the final note. Its start of 0.36 s is 3 * 0.12 and its duration equals that
    // of the last tune note, so it must be changed along with the loop above.
    notes.push_back({.start = 0.36f,
                     .duration = 0.42f,
                     .frequency = MidiToHz(48),
                     .level = 0.35f,
                     .envelope = {0.01f, 0.3f, 0.5f, 0.18f}});
    return RenderEffect("mission", notes, kPeak);
}

Clip MakeRunningLoop() {
    // Four light steps, alternating feet (slightly different pitch), at 170 steps a minute.
    constexpr float kStep = 60.f / 170.f;
    std::vector<Note> notes;
    // An even number of steps is needed for the feet to go on alternating when the loop starts
    // over. The second foot is scaled by 0.88: its thud falls from 96.8 to 52.8 Hz instead of 110
    // to 60, and the filter on its noise comes down by the same factor.
    for (int i = 0; i < 4; ++i) {
        const float at = kStep * i;
        const float foot = (i % 2 == 0) ? 1.f : 0.88f;
        notes.push_back({.start = at,
                         .duration = 0.03f,
                         .frequency = 110 * foot,
                         .frequencyEnd = 60 * foot,
                         .level = 0.7f,
                         .envelope = Pluck(0.03f, 0.04f)});
        // The scuff of the shoe over the thud. Each step has its own seed, 31 to 34, so the four
        // bursts of noise are not copies of one another.
        notes.push_back({.start = at,
                         .duration = 0.02f,
                         .wave = Wave::Noise,
                         .level = 0.4f,
                         .envelope = Pluck(0.015f, 0.03f),
                         .lowpass = 1800 * foot,
                         .highpass = 200,
                         .seed = 31u + static_cast<unsigned>(i)});
    }
    // The length is four whole steps, not the end of the last sound: the fourth step falls at 1.06
    // s and the loop wraps at 1.41 s, so the silence between them equals the other gaps and the
    // beat stays even. The cast drops a part frame; at 44100 Hz, 62258.8 becomes 62258.
    const auto frames = static_cast<std::size_t>(kStep * 4 * kSampleRate);
    return RenderLoop("running loop", notes, frames, 0.6f);
}

}  // namespace

// Made on first use, then shared: each clip is immutable, so one copy serves every source.
Clip CoinSound() {
    // The language runs a local static's initialiser once, even when several threads arrive
    // together; the others wait for it. The first call therefore carries the whole cost of
    // rendering, so a caller that needs the sound at an exact moment should ask for it beforehand.
    // The same holds for the functions below.
    static const Clip clip = MakeCoin();
    return clip;
}
Clip FruitSound() {
    static const Clip clip = MakeFruit();
    return clip;
}
Clip JumpSound() {
    static const Clip clip = MakeJump();
    return clip;
}
Clip SlideSound() {
    static const Clip clip = MakeSlide();
    return clip;
}
Clip LaneChangeSound() {
    static const Clip clip = MakeLaneChange();
    return clip;
}
Clip SwipeSound() {
    static const Clip clip = MakeSwipe();
    return clip;
}
Clip HitSound() {
    static const Clip clip = MakeHit();
    return clip;
}
Clip SplashSound() {
    static const Clip clip = MakeSplash();
    return clip;
}
Clip PowerUpSound() {
    static const Clip clip = MakePowerUp();
    return clip;
}
Clip SecondPowerUpSound() {
    static const Clip clip = MakeSecondPowerUp();
    return clip;
}
Clip TimerTickSound() {
    static const Clip clip = MakeTimerTick();
    return clip;
}
Clip ButtonClickSound() {
    static const Clip clip = MakeButtonClick();
    return clip;
}
Clip UnlockSound() {
    static const Clip clip = MakeUnlock();
    return clip;
}
Clip MissionSound() {
    static const Clip clip = MakeMission();
    return clip;
}
Clip RunningLoop() {
    // Unlike the one-shot sounds above, this clip is cut to a whole number of steps and meant to
    // be repeated end to end.
    static const Clip clip = MakeRunningLoop();
    return clip;
}

}  // namespace media
