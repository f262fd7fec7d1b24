/*
 * Covers how AudioClip is built from float and 16-bit buffers: equal results from both, repair of
 * unusable sample values, and refusal of impossible layouts. Bad samples are corrected and the
 * clip is still made, whereas a bad layout gives a null clip and a logged error.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

using engine::AudioClip;

TEST(AudioClipMaking, FloatAndInt16BuffersGiveTheSameClip) {
    // On a scale of 32768, 16384 is 0.5 and 32767 is one step short of 1.0, hence the tolerance of
    // 1/32768 below. Six interleaved stereo values make three frames.
    const std::vector<std::int16_t> pcm = {0, 16384, -16384, 32767, -32768, 0};
    auto fromInt = AudioClip::FromInt16("pcm", pcm, 2, 8000);
    auto fromFloat = AudioClip::FromFloat("f", {0.f, 0.5f, -0.5f, 1.f, -1.f, 0.f}, 2, 8000);
    ASSERT_TRUE(fromInt && fromFloat);
    EXPECT_EQ(fromInt->channels(), 2);
    EXPECT_EQ(fromInt->frequency(), 8000);
    EXPECT_EQ(fromInt->samples(), 3u);  // frames per channel
    EXPECT_FLOAT_EQ(fromInt->length(), 3.f / 8000.f);
    ASSERT_EQ(fromInt->data().size(), fromFloat->data().size());
    for (std::size_t i = 0; i < pcm.size(); ++i)
        EXPECT_NEAR(fromInt->data()[i], fromFloat->data()[i], 1.f / 32768.f) << i;
}

// NaN needs its own handling because comparisons with it are false, so a plain range check can let
// it through.
TEST(AudioClipMaking, OutOfRangeSamplesAreClampedAndNaNSilenced) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto clip = AudioClip::FromFloat("wild", {2.f, -3.f, nan, 0.25f}, 1, 44100);
    ASSERT_TRUE(clip);
    const std::vector<float> expected = {1.f, -1.f, 0.f, 0.25f};
    EXPECT_EQ(std::vector<float>(clip->data().begin(), clip->data().end()), expected);
}

TEST(AudioClipMaking, InvalidLayoutsAreRefusedWithAnError) {
    struct Case {
        const char* what;
        std::size_t samples;
        int channels;
        int rate;
    };
    const Case cases[] = {
        {"three channels", 6, 3, 44100},
        {"no channels", 4, 0, 44100},
        {"zero rate", 4, 1, 0},
        {"negative rate", 4, 1, -44100},
        {"absurd rate", 4, 1, 10'000'000},
        {"half a stereo frame", 5, 2, 44100},
    };
    for (const Case& c : cases) {
        // A new log for each case, so an error from an earlier case cannot satisfy the check
        // below.
        engine::ScopedMemoryLog log;
        EXPECT_EQ(AudioClip::FromFloat("bad", std::vector<float>(c.samples), c.channels, c.rate),
                  nullptr)
            << c.what;
        const std::vector<std::int16_t> pcm(c.samples);
        EXPECT_EQ(AudioClip::FromInt16("bad", pcm, c.channels, c.rate), nullptr) << c.what;
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "AudioClip 'bad'")) << c.what;
    }
}
