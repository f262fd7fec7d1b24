// Clips made on first need: known length at once, samples made once off the caller's thread, a
// failing maker leaves a clip that plays as nothing, and silent output never asks for them.
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <limits>
#include <stdexcept>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/audio/AudioTestSupport.h"

using engine::AudioClip;

namespace {

constexpr int kRate = 8000;

// A deferred mono clip of `frames` frames whose maker counts its calls and notes its thread.
struct Counted {
    std::atomic<int> calls{0};
    std::atomic<std::thread::id> thread{};
    std::shared_ptr<AudioClip> clip;

    explicit Counted(std::size_t frames, float value = 0.25f) {
        clip = AudioClip::Deferred("counted", 1, kRate, frames, [this, frames, value] {
            ++calls;
            thread = std::this_thread::get_id();
            return std::vector<float>(frames, value);
        });
    }
};

}  // namespace

TEST(DeferredClip, KnowsItsLengthAtOnceAndMakesItsSamplesOnceOnAWorker) {
    Counted c(4000);
    ASSERT_TRUE(c.clip);
    EXPECT_EQ(c.clip->samples(), 4000u);
    EXPECT_FLOAT_EQ(c.clip->length(), 0.5f);
    EXPECT_EQ(c.clip->channels(), 1);
    EXPECT_FALSE(c.clip->ready());
    EXPECT_EQ(c.calls, 0);

    // Readers on several threads at once, plus Prepare: one call of the maker, all see its samples.
    c.clip->Prepare();
    std::vector<std::thread> readers;
    std::atomic<int> good{0};
    for (int i = 0; i < 4; ++i)
        readers.emplace_back([&] {
            const auto d = c.clip->data();
            if (d.size() == 4000 && d.front() == 0.25f && d.back() == 0.25f) ++good;
        });
    for (auto& t : readers) t.join();
    EXPECT_EQ(good, 4);
    EXPECT_TRUE(c.clip->ready());
    EXPECT_EQ(c.calls, 1);
    EXPECT_NE(c.thread.load(), std::this_thread::get_id());
    c.clip->Prepare();
    EXPECT_EQ(c.calls, 1);
}

TEST(DeferredClip, AFailingMakerLeavesAnEmptyClipAndSaysWhy) {
    const struct {
        const char* what;
        std::function<std::vector<float>()> maker;
        const char* logged;  // nullptr: the maker's own business
    } cases[] = {
        {"too few samples", [] { return std::vector<float>(10, 0.1f); }, "instead of"},
        {"too many samples", [] { return std::vector<float>(101, 0.1f); }, "instead of"},
        {"throws", []() -> std::vector<float> { throw std::runtime_error("synth exploded"); },
         "synth exploded"},
        {"nothing made", [] { return std::vector<float>{}; }, nullptr},
    };
    for (const auto& c : cases) {
        engine::ScopedMemoryLog log;
        auto clip = AudioClip::Deferred("broken", 1, kRate, 100, c.maker);
        ASSERT_TRUE(clip) << c.what;
        EXPECT_TRUE(clip->data().empty()) << c.what;
        EXPECT_TRUE(clip->ready()) << c.what;
        EXPECT_EQ(clip->samples(), 100u) << c.what;  // still as long as it said
        if (c.logged) {
            EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "AudioClip 'broken'")) << c.what;
            EXPECT_TRUE(log->Contains(engine::LogLevel::Error, c.logged)) << c.what;
        }
    }
}

TEST(DeferredClip, MakerSamplesAreClampedLikeAnyClip) {
    auto clip = AudioClip::Deferred("wild", 1, kRate, 3, [] {
        return std::vector<float>{2.f, -7.f, std::numeric_limits<float>::infinity()};
    });
    ASSERT_TRUE(clip);
    const std::vector<float> expected = {1.f, -1.f, 0.f};
    EXPECT_EQ(std::vector<float>(clip->data().begin(), clip->data().end()), expected);
}

TEST(DeferredClip, BadLayoutOrNoMakerIsRefused) {
    engine::ScopedMemoryLog log;
    EXPECT_EQ(AudioClip::Deferred("bad", 3, kRate, 10, [] { return std::vector<float>(30); }),
              nullptr);
    EXPECT_EQ(AudioClip::Deferred("bad", 1, 10, 10, [] { return std::vector<float>(10); }),
              nullptr);
    EXPECT_EQ(AudioClip::Deferred("bad", 1, kRate, 10, nullptr), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "AudioClip 'bad'"));
}

// Silent output keeps a deferred clip's timing from its length alone and never makes its samples.
class DeferredClipSilent : public audiotest::SilentAudioFixture {};

TEST_F(DeferredClipSilent, PlaysForItsLengthWithoutMakingIt) {
    Counted music(kRate * 2);  // 2 s
    Counted effect(kRate / 2);
    auto* src = MakeSource();
    src->clip = music.clip;
    src->Play();
    src->PlayOneShot(effect.clip);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_NEAR(SecondsUntilSilent(*src), 2.f, 2 * kFrame);
    EXPECT_EQ(music.calls, 0);
    EXPECT_EQ(effect.calls, 0);
    EXPECT_FALSE(music.clip->ready());
}
