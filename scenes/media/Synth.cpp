/*
 * Turns lists of notes into mono samples and wraps them in clips that make those samples only when
 * asked. RenderEffect and RenderLoop fix the clip's length at once and pass the notes to Deferred,
 * whose callback tries the disk cache first and mixes only on a miss. Mixing adds each note into
 * one shared buffer through MixNote, then scales the whole buffer to the wanted peak. Inside
 * MixNote an Oscillator and an EnvelopeRunner step together, one sample at a time, with state that
 * lasts for that note alone.
 */
#include "scenes/media/Synth.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <utility>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "scenes/media/PcmCache.h"

namespace media {
namespace {

// Part of every cache key: raise it whenever a change here makes different samples from the same
// notes, so that no start reads sound made by the old code.
constexpr char kSynthVersion[] = "lanerush synth 1";

constexpr float kTwoPi = 6.28318530718f;
constexpr float kEndFadeSeconds = 0.005f;
// 882 samples of silence at 44.1 kHz, counted from the end of the note that finishes last.
constexpr float kEffectTailSeconds = 0.02f;

// A small linear congruential generator: noise that is the same on every run and every machine.
struct Noise {
    std::uint32_t state;
    float Next() {
        // Unsigned overflow is the modulus here. The top 24 bits are used because a float holds
        // them exactly, and the result lies in -1 up to but not including 1.
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) * (2.f / 16777216.f) - 1.f;
    }
};

// PolyBLEP: smooths the jump of a square or saw over one sample either side, removing most
// aliasing.
float PolyBlep(float t, float dt) {
    // Just after the jump: the correction runs from -1 at t = 0 to 0 at t = dt. The branch below
    // mirrors it, rising from 0 to 1 as the phase nears its wrap.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}

// Closed form of the level EnvelopeRunner reaches by stepping, needed up front to know where the
// release starts. With attack 0.005, decay 0.08 and sustain 0.7, t = 0.085 gives 0.7 + 0.3 *
// exp(-1), about 0.81. A note shorter than its attack is released from the partial level it had
// reached.
float HeldLevel(const Envelope& e, float t) {
    if (t < e.attack) return t / e.attack;
    const float since = t - std::max(e.attack, 0.f);
    return e.sustain + (1.f - e.sustain) * std::exp(-since / std::max(e.decay, 1e-4f));
}

// Steps an ADSR envelope one sample at a time. The decay is a constant factor per sample, so the
// exponential costs one multiplication instead of an exp() per sample.
class EnvelopeRunner {
  public:
    EnvelopeRunner(const Envelope& e, float held)
        : e_(e),
          attackFrames_(std::max(e.attack, 0.f) * kSampleRate),
          heldFrames_(held * kSampleRate),
          releaseFrames_(std::max(e.release, 1e-4f) * kSampleRate),
          decayFactor_(std::exp(-1.f / (std::max(e.decay, 1e-4f) * kSampleRate))),
          releaseFrom_(HeldLevel(e, held)) {}

    float Next() {
        const float n = static_cast<float>(i_++);
        if (n < heldFrames_) {
            if (n < attackFrames_) return n / attackFrames_;
            const float level = e_.sustain + (1.f - e_.sustain) * excess_;
            // Shrinks only once the attack is over, so the decay starts from full level.
            excess_ *= decayFactor_;
            return level;
        }
        const float r = n - heldFrames_;
        return r >= releaseFrames_ ? 0.f : releaseFrom_ * (1.f - r / releaseFrames_);
    }

  private:
    // Held by reference, so the envelope must outlive the runner; in MixNote it belongs to the
    // caller's note.
    const Envelope& e_;
    float attackFrames_, heldFrames_, releaseFrames_, decayFactor_, releaseFrom_;
    float excess_ = 1.f;  // (level - sustain) / (1 - sustain) during the decay
    std::size_t i_ = 0;
};

// Share of the gap to the input that a one-pole filter closes in one sample: 1000 Hz gives about
// 0.13. It stays between 0 and 1 for a positive cut-off, so the filter state cannot overshoot its
// input.
float OnePoleCoefficient(float cutoff) {
    return 1.f - std::exp(-kTwoPi * cutoff / static_cast<float>(kSampleRate));
}

// One oscillator with its running state (phases, filters, noise), stepped one sample at a time.
class Oscillator {
  public:
    explicit Oscillator(const Note& n) : note_(n), noise_{n.seed * 2654435761u + 1u} {}

    float Next(float frequency, float envelope) {
        // Phase step in periods per sample, capped at half the sample rate.
        const float dt = std::min(frequency / static_cast<float>(kSampleRate), 0.5f);
        float x = shape(dt, envelope);
        phase_ += dt;
        phase_ -= std::floor(phase_);
        return x;
    }

  private:
    float shape(float dt, float envelope) {
        switch (note_.wave) {
            case Wave::Sine:
                return sine(dt, envelope);
            case Wave::Triangle:
                return 4.f * std::fabs(phase_ - 0.5f) - 1.f;
            case Wave::Saw:
                return 2.f * phase_ - 1.f - PolyBlep(phase_, dt);
            case Wave::Noise:
                return noise_.Next();
            case Wave::Square:
                break;
        }
        const float duty = std::clamp(note_.duty, 0.05f, 0.95f);
        // A square has two jumps: up at phase 0 and down at phase = duty. The second correction
        // shifts the phase so that the falling edge lands on 0, and subtracts because that jump
        // goes down.
        float x = phase_ < duty ? 1.f : -1.f;
        x += PolyBlep(phase_, dt);
        x -= PolyBlep(std::fmod(phase_ + 1.f - duty, 1.f), dt);
        return x;
    }

    float sine(float dt, float envelope) {
        if (note_.fmIndex <= 0 || note_.fmRatio <= 0) return std::sin(kTwoPi * phase_);
        const float mod = std::sin(kTwoPi * modPhase_);
        // Advancing by a multiple of dt keeps the modulator at its ratio to the carrier through
        // glides and vibrato.
        modPhase_ += dt * note_.fmRatio;
        modPhase_ -= std::floor(modPhase_);
        return std::sin(kTwoPi * phase_ + note_.fmIndex * envelope * mod);
    }

    const Note& note_;
    Noise noise_;
    float phase_ = 0;
    float modPhase_ = 0;
};

}  // namespace

float MidiToHz(float midiNote) {
    return 440.f * std::exp2((midiNote - 69.f) / 12.f);
}

void MixNote(std::span<float> buffer, const Note& note, bool wrap) {
    // The empty check also protects the modulo by the buffer size further down.
    if (buffer.empty() || note.level <= 0) return;
    const float sr = static_cast<float>(kSampleRate);
    const float total = note.duration + note.envelope.release;
    const auto frames = static_cast<std::size_t>(std::ceil(total * sr));
    if (frames == 0) return;
    const auto first = static_cast<std::size_t>(std::max(0.f, std::round(note.start * sr)));
    // Glides are exponential, so they advance by a constant ratio per sample.
    const float glide =
        note.frequency > 0 && note.frequencyEnd > 0 ? note.frequencyEnd / note.frequency : 1.f;
    // The glide spans the release too, so frequencyEnd is reached when the note falls silent, not
    // when its duration ends. From 400 to 800 Hz, the midpoint is about 566 Hz.
    const float glideStep = std::pow(glide, 1.f / static_cast<float>(frames));
    const float cutEnd = note.lowpassEnd > 0 ? note.lowpassEnd : note.lowpass;
    const float cutStep =
        note.lowpass > 0 ? std::pow(cutEnd / note.lowpass, 1.f / static_cast<float>(frames)) : 1.f;
    const float drive = 1.f + std::max(note.drive, 0.f);
    const float hpCoef = note.highpass > 0 ? OnePoleCoefficient(note.highpass) : 0.f;
    Oscillator osc(note);
    EnvelopeRunner envelope(note.envelope, note.duration);
    float freq = std::max(note.frequency, 1.f);
    float cutoff = note.lowpass;
    float lpCoef = note.lowpass > 0 ? OnePoleCoefficient(cutoff) : 0.f;
    float low = 0, highState = 0;
    if (first >= buffer.size() && !wrap) return;
    // With wrap, a start beyond the end folds back in: sample 2500 of a 1000-sample loop lands at
    // 500.
    std::size_t at = first % buffer.size();
    for (std::size_t i = 0; i < frames; ++i, ++at) {
        if (at == buffer.size()) {
            if (!wrap) break;
            at = 0;
        }
        const float t = static_cast<float>(i) / sr;
        // Vibrato bends this copy, leaving the glide in freq undisturbed.
        float f = freq;
        if (note.vibratoDepth > 0)
            f *= std::exp2(note.vibratoDepth / 12.f * std::sin(kTwoPi * note.vibratoHz * t));
        const float env = envelope.Next();
        float x = osc.Next(f, env);
        if (note.lowpass > 0) {
            low += lpCoef * (x - low);
            x = low;
            // The cut-off moves every sample, but its coefficient needs an exp(), so it is
            // refreshed only every 16 samples, about 0.36 ms. A constant cut-off has a step of
            // exactly 1 and skips this.
            if (cutStep != 1.f && i % 16 == 0) lpCoef = OnePoleCoefficient(cutoff);
            cutoff *= cutStep;
        }
        if (hpCoef > 0) {
            // The state follows the low frequencies; subtracting it leaves the high ones.
            highState += hpCoef * (x - highState);
            x -= highState;
        }
        // Dividing by tanh(drive) keeps full scale at 1 while lifting quieter values: a note.drive
        // of 1 turns 0.5 into about 0.79. Saturating before the envelope keeps the amount of
        // distortion steady as the note fades.
        if (note.drive > 0) x = std::tanh(x * drive) / std::tanh(drive);
        buffer[at] += x * env * note.level;
        freq *= glideStep;
    }
}

void Normalise(std::span<float> buffer, float peak) {
    float max = 0;
    for (float s : buffer) max = std::max(max, std::fabs(s));
    // Near silence is left alone, as the division would otherwise blow up.
    if (max <= 1e-9f) return;
    const float gain = peak / max;
    for (float& s : buffer) s *= gain;
}

namespace {

std::size_t EffectFrames(const std::vector<Note>& notes) {
    float end = 0;
    for (const Note& n : notes) end = std::max(end, n.end());
    return static_cast<std::size_t>(std::ceil((end + kEffectTailSeconds) * kSampleRate));
}

std::vector<float> MixEffect(const std::vector<Note>& notes, std::size_t frames, float peak) {
    std::vector<float> buffer(frames, 0.f);
    for (const Note& n : notes) MixNote(buffer, n, false);
    Normalise(buffer, peak);
    // At most 220 samples, and never more than the buffer holds. The last sample is multiplied by
    // 0 and earlier ones by steadily more.
    const auto fade = std::min(frames, static_cast<std::size_t>(kEndFadeSeconds * kSampleRate));
    for (std::size_t i = 0; i < fade; ++i)
        buffer[frames - 1 - i] *= static_cast<float>(i) / static_cast<float>(fade);
    return buffer;
}

// No end fade here, since it would leave a dip at the seam.
std::vector<float> MixLoop(const std::vector<Note>& notes, std::size_t frames, float peak) {
    std::vector<float> buffer(frames, 0.f);
    for (const Note& n : notes) MixNote(buffer, n, true);
    Normalise(buffer, peak);
    return buffer;
}

// Appends the raw bytes of a value, so T must be a plain type without pointers or padding. Callers
// cast sizes and enums to fixed widths.
template <class T>
void Put(std::string& out, T v) {
    out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// Everything that shapes the samples, field by field: the cache key is made from it.
std::string Describe(bool loop, const std::vector<Note>& notes, std::size_t frames, float peak) {
    std::string d(kSynthVersion);
    Put(d, loop);
    Put(d, static_cast<std::uint64_t>(frames));
    Put(d, peak);
    Put(d, static_cast<std::uint64_t>(notes.size()));
    for (const Note& n : notes) {
        // A field added to Note has to be added here as well, or changing it would still find the
        // samples stored for the old value.
        for (float f :
             {n.start, n.duration, n.frequency, n.frequencyEnd, n.duty, n.level, n.envelope.attack,
              n.envelope.decay, n.envelope.sustain, n.envelope.release, n.vibratoHz, n.vibratoDepth,
              n.fmRatio, n.fmIndex, n.lowpass, n.lowpassEnd, n.highpass, n.drive})
            Put(d, f);
        Put(d, static_cast<std::int32_t>(n.wave));
        Put(d, n.seed);
    }
    return d;
}

// A clip whose samples are made on first need: read from the cache when an earlier start made
// them, else synthesised and kept there for the next.
std::shared_ptr<engine::AudioClip> Deferred(std::string name, std::vector<Note> notes,
                                            std::size_t frames, float peak, bool loop) {
    // The callback owns copies of all it needs, because it may run long after the caller's notes
    // are gone. The name is copied rather than moved, as the clip takes it below.
    std::optional<std::filesystem::path> folder = PcmCache::DefaultFolder();
    auto make = [name, notes = std::move(notes), frames, peak, loop,
                 folder = std::move(folder)]() -> std::vector<float> {
        // The clip's name is not in the key, so two clips with the same notes, length, peak and
        // loop flag share one entry.
        const std::string key = PcmCache::KeyFor(Describe(loop, notes, frames, peak));
        std::optional<PcmCache> cache;
        if (folder) cache.emplace(*folder);
        if (cache)
            if (auto pcm = cache->Load(key, 1, kSampleRate, frames)) return std::move(*pcm);
        std::vector<float> pcm =
            loop ? MixLoop(notes, frames, peak) : MixEffect(notes, frames, peak);
        std::string error;
        // A failed store costs only a warning; the fresh samples are still returned.
        if (cache && !cache->Store(key, 1, kSampleRate, pcm, error))
            engine::Debug::LogWarning("Sound '", name, "' is not kept for the next start: ", error);
        return pcm;
    };
    return engine::AudioClip::Deferred(std::move(name), 1, kSampleRate, frames, std::move(make));
}

}  // namespace

std::shared_ptr<engine::AudioClip> RenderEffect(std::string name, const std::vector<Note>& notes,
                                                float peak) {
    // The length is worked out from the notes now because the clip needs it before any sample
    // exists.
    const std::size_t frames = EffectFrames(notes);
    return Deferred(std::move(name), notes, frames, peak, false);
}

std::shared_ptr<engine::AudioClip> RenderLoop(std::string name, const std::vector<Note>& notes,
                                              std::size_t frames, float peak) {
    return Deferred(std::move(name), notes, frames, peak, true);
}

}  // namespace media
