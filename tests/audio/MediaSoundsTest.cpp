/*
 * Measures the synthesised clips instead of comparing them with reference recordings: peak and RMS
 * stand for loudness, zero crossings for pitch or brightness, and the first and last samples show
 * whether a clip starts, ends or loops with a jump. A table of maker functions feeds the checks
 * that hold for every effect in it, and a helper cuts a time window out of a clip for the
 * measurements. The last tests go below the clips and mix single notes into plain buffers, to
 * check pitch, duty and the wrapping that seamless loops rest on.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "scenes/media/MusicLoops.h"
#include "scenes/media/SoundEffects.h"
#include "scenes/media/Synth.h"

using engine::AudioClip;
using Clip = std::shared_ptr<AudioClip>;

namespace {

// Holds the maker, not a finished clip, so that a test can call it twice and compare the two
// results.
struct Named {
    const char* name;
    Clip (*make)();
};

const Named kEffects[] = {
    {"coin", media::CoinSound},
    {"fruit", media::FruitSound},
    {"jump", media::JumpSound},
    {"slide", media::SlideSound},
    {"lane change", media::LaneChangeSound},
    {"swipe", media::SwipeSound},
    {"hit", media::HitSound},
    {"splash", media::SplashSound},
    {"power-up", media::PowerUpSound},
    {"second power-up", media::SecondPowerUpSound},
    {"timer tick", media::TimerTickSound},
    {"button click", media::ButtonClickSound},
    {"unlock", media::UnlockSound},
    {"mission", media::MissionSound},
};

// Copies the window from `from` to `to`, both in seconds, with `from` not after `to`. Seconds
// times frequency is used directly as a sample index, which fits one sample per frame, so mono.
// Both ends are cut to the clip's size, which is how the huge default for `to` comes to mean "up
// to the end".
std::vector<float> Samples(const Clip& c, float from = 0.f, float to = 1e9f) {
    const auto d = c->data();
    const auto b = std::min(d.size(), static_cast<std::size_t>(from * c->frequency()));
    const auto e = std::min(d.size(), static_cast<std::size_t>(to * c->frequency()));
    return {d.begin() + b, d.begin() + e};
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float x : s) p = std::max(p, std::fabs(x));
    return p;
}
// Sums in double, because a music loop adds up a great many small squares and a float total would
// lose them. No samples gives 0 instead of a division by zero.
float Rms(const std::vector<float>& s) {
    double sum = 0;
    for (float x : s) sum += double(x) * x;
    return s.empty() ? 0.f : static_cast<float>(std::sqrt(sum / s.size()));
}
// Zero crossings per second ÷ 2: the pitch of a tone, the brightness of a noise.
float CrossingRate(const std::vector<float>& s, int rate) {
    // Zero counts as not negative, so silence after a positive sample adds no crossing. A 440 Hz
    // tone changes sign 880 times in a second: 880 * rate / (2 * rate) = 440.
    int n = 0;
    for (std::size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return s.empty() ? 0.f : n * rate / (2.f * s.size());
}

TEST(MediaSounds, EachClipIsMadeOnceAndShared) {
    std::set<const AudioClip*> seen;
    for (const Named& e : kEffects) {
        const Clip first = e.make();
        ASSERT_TRUE(first) << e.name;
        EXPECT_EQ(first, e.make()) << e.name << " was made twice";
        // insert reports false when the pointer is already in the set, which is how two effects
        // sharing one clip would show.
        EXPECT_TRUE(seen.insert(first.get()).second) << e.name << " is another effect's clip";
    }
    // The set still holds the effects here, so music that returned an effect's clip would fail as
    // well.
    for (auto make : {media::MenuMusic, media::RunMusic, media::RunningLoop}) {
        EXPECT_EQ(make(), make());
        EXPECT_TRUE(seen.insert(make().get()).second);
    }
}

TEST(MediaSounds, EffectsAreShortAudibleAndEndWithoutAClick) {
    for (const Named& e : kEffects) {
        const Clip c = e.make();
        const auto s = Samples(c);
        EXPECT_EQ(c->channels(), 1) << e.name;
        EXPECT_EQ(c->frequency(), media::kSampleRate) << e.name;
        EXPECT_GT(c->length(), 0.05f) << e.name;
        EXPECT_LT(c->length(), 1.2f) << e.name;
        EXPECT_NEAR(Peak(s), 0.8f, 1e-3f) << e.name;
        // The peak alone could come from a single spike; the RMS asks for sound through the whole
        // clip.
        EXPECT_GT(Rms(s), 0.1f) << e.name << " is too faint";
        // Playback goes from silence to the first sample and from the last back to silence, so
        // either one far from zero would be heard as a click.
        EXPECT_LT(std::fabs(s.front()), 0.01f) << e.name;
        EXPECT_LT(std::fabs(s.back()), 0.01f) << e.name;
    }
}

TEST(MediaSounds, EffectsHaveTheirCharacter) {
    const int rate = media::kSampleRate;
    // A coin chimes high, a hit thuds low.
    EXPECT_GT(CrossingRate(Samples(media::CoinSound(), 0.08f, 0.2f), rate), 900.f);
    EXPECT_LT(CrossingRate(Samples(media::HitSound(), 0.1f, 0.25f), rate), 150.f);
    // A jump rises; a slide's whoosh falls; the booster sweep climbs.
    auto rises = [rate](const Clip& c, float a, float b, float d) {
        // Rate of the later window, b to d, over that of the earlier one, a to b: above 1 the
        // sound climbs, below 1 it falls. 300 crossings per second followed by 600 gives 2.
        return CrossingRate(Samples(c, b, d), rate) / CrossingRate(Samples(c, a, b), rate);
    };
    EXPECT_GT(rises(media::JumpSound(), 0.f, 0.08f, 0.16f), 1.3f);
    EXPECT_LT(rises(media::SlideSound(), 0.02f, 0.12f, 0.3f), 0.7f);
    EXPECT_GT(rises(media::SecondPowerUpSound(), 0.05f, 0.2f, 0.5f), 1.5f);
    // Clicks and ticks are the shortest sounds; the mission fanfare and the unlock the longest.
    for (auto c : {media::TimerTickSound(), media::ButtonClickSound()})
        EXPECT_LT(c->length(), 0.15f);
    for (auto c : {media::MissionSound(), media::UnlockSound()}) EXPECT_GT(c->length(), 0.8f);
}

TEST(MediaMusic, LoopsAreWholeBarsSeamlessAndNeverFallSilent) {
    struct Loop {
        const char* name;
        Clip clip;
        int bpm;
    };
    for (const Loop& m : {Loop{"menu", media::MenuMusic(), media::kMenuMusicBpm},
                          Loop{"run", media::RunMusic(), media::kRunMusicBpm}}) {
        const Clip& c = m.clip;
        const auto s = Samples(c);
        // Multiplies before dividing and drops the fraction: 44100 Hz at 130 bpm gives 20353
        // frames, not 20353.8. The loop must be built from the same whole beats, since the next
        // check wants the exact count.
        const std::size_t framesPerBeat = std::size_t(c->frequency()) * 60 / m.bpm;
        EXPECT_EQ(c->samples(), framesPerBeat * 4 * media::kMusicBars) << m.name;
        EXPECT_NEAR(Peak(s), 0.8f, 1e-3f) << m.name;

        // Looping joins the last sample to the first: that step must be like any other step.
        std::vector<float> steps;
        for (std::size_t i = 1; i < s.size(); ++i) steps.push_back(std::fabs(s[i] - s[i - 1]));
        std::sort(steps.begin(), steps.end());
        // The step that 99.9% of all steps do not exceed. Taking the largest instead would let one
        // bad jump inside the loop raise the limit for the seam.
        const float typicalMax = steps[steps.size() * 999 / 1000];
        EXPECT_LE(std::fabs(s.front() - s.back()), typicalMax) << m.name;
        // Every beat has music in it, none much fainter than the average.
        const float overall = Rms(s);
        // Goes through whole beats only; b is a sample index, so dividing it by framesPerBeat
        // gives the beat's number for the message.
        for (std::size_t b = 0; b + framesPerBeat <= s.size(); b += framesPerBeat) {
            const std::vector<float> beat(s.begin() + b, s.begin() + b + framesPerBeat);
            EXPECT_GT(Rms(beat), overall * 0.3f) << m.name << " beat " << b / framesPerBeat;
        }
    }
    // This `steps` is the running clip, not the list of sample differences above. Its seam is held
    // to a fixed limit.
    const auto steps = media::RunningLoop();
    EXPECT_LT(std::fabs(steps->data().front() - steps->data().back()), 0.01f);
}

TEST(Synth, OscillatorsPlayTheirFrequencyAndDuty) {
    // Note 69 is 440 Hz and twelve notes double the pitch, so 81 gives 880; 60 lies nine below,
    // 440 * 2^(-9/12) = 261.63.
    EXPECT_FLOAT_EQ(media::MidiToHz(69), 440.f);
    EXPECT_NEAR(media::MidiToHz(81), 880.f, 1e-3f);
    EXPECT_NEAR(media::MidiToHz(60), 261.63f, 0.01f);
    for (auto wave :
         {media::Wave::Sine, media::Wave::Square, media::Wave::Triangle, media::Wave::Saw}) {
        std::vector<float> buf(media::kSampleRate, 0.f);
        media::MixNote(buf, {.duration = 0.9f, .frequency = 440, .wave = wave, .duty = 0.25f},
                       false);
        // Leaves out both ends of the note, where the envelope and the silence after it would
        // disturb the count. At 44100 Hz this is 0.1 s to 0.8 s.
        const std::vector<float> mid(buf.begin() + 4410, buf.begin() + 35280);
        EXPECT_NEAR(CrossingRate(mid, media::kSampleRate), 440.f, 3.f) << int(wave);
        if (wave == media::Wave::Square) {
            // With a duty of 0.25 the square wave is high for a quarter of each cycle, so a
            // quarter of the samples should be positive.
            const auto high = std::count_if(mid.begin(), mid.end(), [](float x) { return x > 0; });
            EXPECT_NEAR(double(high) / mid.size(), 0.25, 0.01);
        }
    }
}

TEST(Synth, WrappedNotesContinueAtTheStart) {
    // A note that runs past the end of a loop buffer must sound at its start exactly as it would
    // have sounded after the end: that is what makes a loop seamless.
    const media::Note note{.start = 0.9f,
                           .duration = 0.25f,
                           .frequency = 330,
                           .wave = media::Wave::Saw,
                           .envelope = {0.01f, 0.1f, 0.5f, 0.1f},
                           .lowpass = 2000};
    const std::size_t loop = media::kSampleRate;
    // The note runs from 0.9 s to 1.15 s. The straight buffer is two loops long and holds it
    // unbroken, so folding its second half onto its first gives what wrapping must produce.
    // Restarting the oscillator or the lowpass at index 0 would break the match.
    std::vector<float> wrapped(loop, 0.f), straight(2 * loop, 0.f);
    media::MixNote(wrapped, note, true);
    media::MixNote(straight, note, false);
    for (std::size_t i = 0; i < loop; ++i)
        ASSERT_FLOAT_EQ(wrapped[i], straight[i] + straight[i + loop]) << i;
    // Without this, a MixNote that wrote nothing would pass the comparison above with two silent
    // buffers.
    EXPECT_GT(Peak({wrapped.begin(), wrapped.begin() + loop / 5}), 0.1f);

    // Without wrapping, what runs past the end is dropped and the start keeps its exact zeros.
    std::vector<float> cut(loop, 0.f);
    media::MixNote(cut, note, false);
    EXPECT_EQ(Peak({cut.begin(), cut.begin() + loop / 5}), 0.f);
}

}  // namespace
