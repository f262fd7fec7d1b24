// Sound through a real OpenAL Soft device: its "wave" driver mixes in real time into a file, which
// the test then measures. OpenAL Soft reads its configuration once per process, at its first call,
// so the part that plays runs in a fresh child process (GoogleTest's "threadsafe" death-test style
// re-executes this binary) where the driver settings are in place before anything opens a device.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "engine/audio/AudioListener.h"
#include "engine/core/Log.h"
#include "scenes/media/SoundEffects.h"
#include "tests/audio/AudioTestSupport.h"
#include "tests/audio/WaveFile.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kRate = 44100;

fs::path OutputDir() {
    const fs::path dir = fs::path(LANERUSH_BINARY_DIR) / "test-output" / "audio";
    fs::create_directories(dir);
    return dir;
}

// Runs `body` in a fresh process; it must end with std::_Exit(0) on success.
template <class F>
void InFreshProcess(F body) {
    const std::string saved = GTEST_FLAG_GET(death_test_style);
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(body(), ::testing::ExitedWithCode(0), "");
    GTEST_FLAG_SET(death_test_style, saved);
}

[[noreturn]] void Fail(const std::string& why) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::_Exit(1);
}

void UseDrivers(const fs::path& config, const std::string& drivers, const std::string& body) {
    std::ofstream(config) << body;
    setenv("ALSOFT_CONF", config.c_str(), 1);
    setenv("ALSOFT_DRIVERS", drivers.c_str(), 1);
}

// Runs frames in real time until the source falls silent; returns the seconds it took.
double PlayThrough(Engine& engine, const AudioSource& src) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    auto last = start;
    while (src.isPlaying()) {
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
        const auto now = Clock::now();
        engine.RunFrame(std::chrono::duration<float>(now - last).count());
        last = now;
        if (now - start > std::chrono::seconds(5)) Fail("a sound never ended");
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Gap(Engine& engine) {
    for (int i = 0; i < 25; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        engine.RunFrame(0.01f);
    }
}

std::shared_ptr<AudioClip> StereoLeftTone() {
    const auto mono = audiotest::Tone(0.3f, 441.f, 0.3f);
    std::vector<float> interleaved;
    for (float x : mono->data()) interleaved.insert(interleaved.end(), {x, 0.f});
    return AudioClip::FromFloat("left", std::move(interleaved), 2, kRate);
}

// The child: plays the script below through the wave driver, then writes what it timed.
//   1  tone 441 Hz, 1 s, amplitude 0.5, at volume 0.8        -> 1 s at peak 0.4
//   2  the same at pitch 1.3                                  -> 1/1.3 s at 573 Hz
//   -  a muted 0.3 s tone                                     -> nothing
//   3  a 0.3 s tone at listener volume 0.5                    -> peak 0.25
//   4  one-shots on one source: 1 s tone, then 0.4 s later a 0.4 s tone at 662 Hz, volume 0.5
//   5  the coin effect as a one-shot at 0.6
//   6  a 0.3 s stereo clip, tone 0.3 on the left only         -> peak 0.3 on the mono output
void RenderScript(const fs::path& wav, const fs::path& timings) {
    UseDrivers(OutputDir() / "wave.conf", "wave",
               "[general]\nchannels=mono\nsample-type=float32\nfrequency=44100\n"
               "output-limiter=false\ndither=false\n[wave]\nfile=" +
                   wav.string() + "\n");
    double plain = 0, raised = 0;
    {
        Engine engine;
        auto& audio = engine.AddSubsystem<AudioSystem>(AudioOutput::Device);
        if (audio.silent()) Fail("the wave driver did not open");
        auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
        src->playOnAwake = false;
        const auto tone = audiotest::Tone(1.f);
        src->clip = tone;
        src->volume = 0.8f;
        src->Play();
        plain = PlayThrough(engine, *src);
        Gap(engine);
        src->pitch = 1.3f;
        src->Play();
        raised = PlayThrough(engine, *src);
        Gap(engine);
        src->pitch = 1.f;
        src->volume = 1.f;
        src->mute = true;
        src->clip = audiotest::Tone(0.3f);
        src->Play();
        PlayThrough(engine, *src);
        Gap(engine);
        src->mute = false;
        AudioListener::SetVolume(0.5f);
        src->Play();
        PlayThrough(engine, *src);
        AudioListener::SetVolume(1.f);
        Gap(engine);
        src->volume = 0.5f;
        src->PlayOneShot(tone);
        const auto start = std::chrono::steady_clock::now();
        while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(400)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
            engine.RunFrame(0.004f);
        }
        src->PlayOneShot(audiotest::Tone(0.4f, 662.f));
        PlayThrough(engine, *src);
        Gap(engine);
        src->volume = 1.f;
        src->PlayOneShot(media::CoinSound(), 0.6f);
        PlayThrough(engine, *src);
        Gap(engine);
        src->PlayOneShot(StereoLeftTone());
        PlayThrough(engine, *src);
        Gap(engine);
    }  // closing the device completes the file
    std::ofstream(timings) << plain << " " << raised << "\n";
    std::_Exit(0);
}

struct Segment {
    std::size_t begin, end;  // frames
    double seconds() const { return double(end - begin) / kRate; }
};

// Stretches of sound, split wherever 30 ms pass below the threshold.
std::vector<Segment> FindSegments(const std::vector<float>& s) {
    std::vector<Segment> out;
    const std::size_t gap = kRate * 3 / 100;
    std::size_t quiet = gap;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (std::fabs(s[i]) > 0.002f) {
            if (quiet >= gap) out.push_back({i, i + 1});
            out.back().end = i + 1;
            quiet = 0;
        } else {
            ++quiet;
        }
    }
    return out;
}

float Peak(const std::vector<float>& s, std::size_t b, std::size_t e) {
    float p = 0;
    for (std::size_t i = b; i < e; ++i) p = std::max(p, std::fabs(s[i]));
    return p;
}
double Rms(const std::vector<float>& s, std::size_t b, std::size_t e) {
    double sum = 0;
    for (std::size_t i = b; i < e; ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(e - b));
}
// Frequency from upward zero crossings over the middle of a segment.
double Frequency(const std::vector<float>& s, const Segment& seg) {
    const std::size_t b = seg.begin + (seg.end - seg.begin) / 10,
                      e = seg.end - (seg.end - seg.begin) / 10;
    std::size_t first = 0, last = 0, count = 0;
    for (std::size_t i = b + 1; i < e; ++i)
        if (s[i - 1] < 0 && s[i] >= 0) {
            if (count++ == 0) first = i;
            last = i;
        }
    return count > 1 ? double(count - 1) * kRate / double(last - first) : 0;
}

TEST(AudioWaveOutput, PlaysAtTheRightLevelLengthAndPitch) {
    const fs::path wav = OutputDir() / "wave-render.wav";
    const fs::path timings = OutputDir() / "wave-render.txt";
    fs::remove(wav);
    fs::remove(timings);
    InFreshProcess([&] { RenderScript(wav, timings); });

    std::string why;
    const auto data = audiotest::ReadWave(wav.string(), why);
    ASSERT_TRUE(data) << why;
    ASSERT_EQ(data->channels, 1);
    ASSERT_EQ(data->sampleRate, kRate);
    const auto& s = data->samples;
    const auto seg = FindSegments(s);
    ASSERT_EQ(seg.size(), 6u) << "the muted tone must leave no sound; segments: " << seg.size();

    // 1: one second at volume 0.8 of a 0.5 sine.
    EXPECT_NEAR(seg[0].seconds(), 1.0, 0.01);
    EXPECT_NEAR(Peak(s, seg[0].begin, seg[0].end), 0.4f, 0.01f);
    EXPECT_NEAR(Rms(s, seg[0].begin + kRate / 10, seg[0].end - kRate / 10), 0.4 / std::sqrt(2.0),
                0.005);
    EXPECT_NEAR(Frequency(s, seg[0]), 441.0, 2.0);
    // 2: pitch 1.3 plays the same clip 1.3 times faster and higher, at the same level.
    EXPECT_NEAR(seg[1].seconds(), 1.0 / 1.3, 0.01);
    EXPECT_NEAR(Frequency(s, seg[1]), 441.0 * 1.3, 3.0);
    EXPECT_NEAR(Peak(s, seg[1].begin, seg[1].end), 0.4f, 0.01f);
    // 3: the listener's master volume halves the level.
    EXPECT_NEAR(seg[2].seconds(), 0.3, 0.01);
    EXPECT_NEAR(Peak(s, seg[2].begin, seg[2].end), 0.25f, 0.01f);
    // 4: two one-shots overlap on one source: both are heard together for 0.4 s.
    EXPECT_NEAR(seg[3].seconds(), 1.0, 0.03);
    const std::size_t b = seg[3].begin;
    const double alone = Rms(s, b + kRate / 10, b + kRate * 3 / 10);
    const double both = Rms(s, b + kRate / 2, b + kRate * 7 / 10);
    EXPECT_NEAR(alone, 0.25 / std::sqrt(2.0), 0.005);
    EXPECT_NEAR(both, 0.25, 0.01);  // two sines of 0.25: sqrt(2 * 0.25^2 / 2)
    // 5: the coin effect, at 0.6 of its 0.8 peak, no longer than its clip.
    EXPECT_LE(seg[4].seconds(), media::CoinSound()->length() + 0.005);
    EXPECT_GE(seg[4].seconds(), media::CoinSound()->length() * 0.5);
    EXPECT_NEAR(Peak(s, seg[4].begin, seg[4].end), 0.48f, 0.02f);
    // 6: a stereo clip reaches a mono output.
    EXPECT_NEAR(seg[5].seconds(), 0.3, 0.01);
    EXPECT_NEAR(Peak(s, seg[5].begin, seg[5].end), 0.3f, 0.01f);

    // The sources' own clocks: isPlaying turned false after about the right real time.
    double plain = 0, raised = 0;
    std::ifstream(timings) >> plain >> raised;
    EXPECT_NEAR(plain, 1.0, 0.1);
    EXPECT_NEAR(raised, 1.0 / 1.3, 0.1);
    EXPECT_NEAR(plain / raised, 1.3, 0.15);
}

TEST(AudioWaveOutput, NoDeviceMeansSilenceWithoutError) {
    InFreshProcess([] {
        UseDrivers(OutputDir() / "none.conf", "no-such-driver", "[general]\n");
        auto log = std::make_shared<MemoryLogSink>();
        LogRouter::Get().Add(log);
        Engine engine;
        auto& audio = engine.AddSubsystem<AudioSystem>(AudioOutput::Device);
        if (!audio.silent()) Fail("a device opened: " + audio.outputName());
        auto* src = GameObject::Create("speaker")->AddComponent<AudioSource>();
        src->PlayOneShot(audiotest::Tone(0.2f));
        int frames = 0;
        while (src->isPlaying() && frames < 100) {
            engine.RunFrame(0.02f);
            ++frames;
        }
        if (frames < 9 || frames > 11) Fail("silent timing off: " + std::to_string(frames));
        for (const auto& line : log->lines())
            if (line.level != LogLevel::Info) Fail("logged: " + line.text);
        if (!log->Contains("the game runs silent")) Fail("the fallback was not logged");
        std::_Exit(0);
    });
}

}  // namespace
