// The video module's file pair: what the writer encodes the reader gets back (size, orientation,
// colours, timing, sound), damaged and missing files fail with a message and never crash, and the
// splash video the build makes is a real, readable logo animation.
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <numbers>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoFile.h"
#include "engine/video/VideoWriter.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::VideoFile;
using engine::VideoWriter;

// Shared by the picture maker, the writer and the pixel lookup. Both sizes must stay even, since
// the writer refuses odd ones. Twenty pictures at 25 per second last 0.8 s.
constexpr int kW = 64, kH = 48, kFps = 25, kFrames = 20;

// Frame i: the bottom half red, the top half green, with a white bar whose x moves with i.
std::vector<std::uint8_t> Picture(int i) {
    std::vector<std::uint8_t> rgba(kW * kH * 4);
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            std::uint8_t* p = &rgba[(y * kW + x) * 4];
            // The bar is 8 pixels wide and moves 2 per frame, so the last one, i = 19, covers
            // columns 38 to 45 and still fits in the 64.
            const bool bar = x >= i * 2 && x < i * 2 + 8;
            const bool bottom = y < kH / 2;  // rows are stored bottom first
            p[0] = bar ? 255 : (bottom ? 230 : 20);
            p[1] = bar ? 255 : (bottom ? 20 : 230);
            p[2] = bar ? 255 : 20;
            p[3] = 255;
        }
    return rgba;
}

// Interleaved stereo at 44100 samples per second, with the same sine on left and right. One second
// gives 88200 floats, and the peak of 0.4 is what the reading test looks for.
std::vector<float> Tone(float seconds) {
    const int n = static_cast<int>(seconds * 44100);
    std::vector<float> s(static_cast<std::size_t>(n) * 2);
    for (int i = 0; i < n; ++i)
        s[2 * i] = s[2 * i + 1] =
            0.4f * std::sin(2 * std::numbers::pi_v<float> * 440 * i / 44100.f);
    return s;
}

// Returns void because the ASSERT macros need it. A failed one leaves only this function, so the
// calling test goes on and fails again when it opens the clip.
void WriteClip(const std::filesystem::path& path, bool sound) {
    std::string error;
    auto out = VideoWriter::Create(path.string(),
                                   {.width = kW, .height = kH, .fps = kFps, .sound = sound}, error);
    ASSERT_TRUE(out) << error;
    for (int i = 0; i < kFrames; ++i) ASSERT_TRUE(out->AddFrame(Picture(i))) << out->error();
    if (sound) {
        ASSERT_TRUE(out->AddSound(Tone(1.f))) << out->error();
    }
    // Finish comes last, after every picture and sound sample has been handed over.
    ASSERT_TRUE(out->Finish(error)) << error;
}

struct Rgb {
    int r, g, b;
};
// Uses kW as the row length, so it fits only pictures of the test's own width. Row 0 is the bottom
// one, and alpha is left out.
Rgb At(const std::vector<std::uint8_t>& rgba, int x, int y) {
    const std::uint8_t* p = &rgba[(y * kW + x) * 4];
    return {p[0], p[1], p[2]};
}

TEST(VideoFile, ReadsBackWhatWasWrittenTheRightWayUpInTimeAndWithItsSound) {
    platformtest::TempFolder dir;
    WriteClip(dir / "clip.mp4", true);
    std::string error;
    auto file = VideoFile::Open((dir / "clip.mp4").string(), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->width(), kW);
    EXPECT_EQ(file->height(), kH);
    EXPECT_NEAR(file->frameRate(), kFps, 0.01);
    // The duration is that of the pictures, 0.8 s, although the sound written with them lasts 1 s.
    EXPECT_NEAR(file->duration(), double(kFrames) / kFps, 0.05);

    std::vector<std::uint8_t> rgba;
    // Starting at -1 lets the first picture, whose time is 0, pass the check that times strictly
    // rise.
    double at = 0, last = -1;
    int n = 0;
    while (file->NextFrame(rgba, at)) {
        ASSERT_EQ(rgba.size(), std::size_t(kW * kH * 4));
        EXPECT_NEAR(at, double(n) / kFps, 1e-3) << "frame " << n;
        EXPECT_GT(at, last);
        last = at;
        // Lossy coding: colours come back close, not exact; far from the moving bar.
        const int clear = n * 2 < 32 ? 56 : 4;
        // The probe column keeps away from the bar, whose edges smear in coding. Up to frame 15
        // the bar ends at column 37 or before and 56 is read; from frame 16 it starts at 32 or
        // later and 4 is read. Rows 4 and 43 lie well inside the red and the green half.
        const Rgb low = At(rgba, clear, 4), high = At(rgba, clear, kH - 5);
        EXPECT_GT(low.r, 180) << "bottom half red, frame " << n;
        EXPECT_LT(low.g, 80);
        EXPECT_GT(high.g, 180) << "top half green, frame " << n;
        EXPECT_LT(high.r, 80);
        // Blue tells the bar from its surroundings: it is 255 in the bar but 20 in both halves.
        // Column 2n + 4 is the middle of the bar in frame n, so a picture out of order would fail
        // here.
        const Rgb bar = At(rgba, n * 2 + 4, kH / 4);
        EXPECT_GT(bar.b, 180) << "the white bar where frame " << n << " put it";
        ++n;
    }
    EXPECT_EQ(n, kFrames);
    // NextFrame returns false at the end as well as on failure, so the loop alone does not show
    // that the file was read cleanly.
    EXPECT_TRUE(file->error().empty()) << file->error();
    EXPECT_EQ(file->damagedPackets(), 0);

    auto sound = file->sound();
    ASSERT_TRUE(sound);
    EXPECT_EQ(sound->channels(), 2);
    EXPECT_NEAR(sound->length(), 1.0, 0.06);
    float peak = 0;
    for (float s : sound->data()) peak = std::max(peak, std::fabs(s));
    EXPECT_NEAR(peak, 0.4f, 0.08f);
}

TEST(VideoFile, AFileWithoutSoundHasNoClip) {
    platformtest::TempFolder dir;
    WriteClip(dir / "mute.mp4", false);
    std::string error;
    auto file = VideoFile::Open((dir / "mute.mp4").string(), error);
    ASSERT_TRUE(file) << error;
    // A missing sound track is a null clip, not an empty one, so callers have to test the pointer.
    EXPECT_EQ(file->sound(), nullptr);
}

// Bad files: each either refuses to open with a message or reads what it can, never crashing.
TEST(VideoFile, MissingAndDamagedFilesFailWithAMessage) {
    platformtest::TempFolder dir;
    WriteClip(dir / "good.mp4", true);
    std::ifstream in(dir / "good.mp4", std::ios::binary);
    const std::vector<char> good{std::istreambuf_iterator<char>(in), {}};
    // The damage below needs this size: one case keeps the first 600 bytes, and another zeroes
    // from a quarter of the file to 64 bytes before its end.
    ASSERT_GT(good.size(), 1000u);

    struct Case {
        const char* name;
        std::vector<char> bytes;
        bool write;
    };
    std::vector<char> garbage(4096);
    // The bytes come from a fixed formula, so every run tests the same garbage.
    for (std::size_t i = 0; i < garbage.size(); ++i) garbage[i] = char(i * 7919 % 251);
    std::vector<char> zeroedMiddle = good;
    std::fill(zeroedMiddle.begin() + long(good.size() / 4), zeroedMiddle.end() - 64, 0);
    std::vector<char> scrambled = good;
    // The first third stays intact, then every 13th byte is altered. XOR with a value other than
    // zero changes each byte it touches.
    for (std::size_t i = good.size() / 3; i < good.size(); i += 13) scrambled[i] ^= 0x5a;
    // The flag separates a file that does not exist from one that exists with no bytes.
    const Case cases[] = {
        {"missing.mp4", {}, false},
        {"empty.mp4", {}, true},
        {"garbage.mp4", garbage, true},
        {"head.mp4", std::vector<char>(good.begin(), good.begin() + 600), true},
        {"half.mp4", std::vector<char>(good.begin(), good.begin() + long(good.size() / 2)), true},
        {"zeroed.mp4", zeroedMiddle, true},
        {"scrambled.mp4", scrambled, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto path = dir / c.name;
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // disk before Open reads them.
        if (c.write)
            std::ofstream(path, std::ios::binary).write(c.bytes.data(), long(c.bytes.size()));
        std::string error;
        auto file = VideoFile::Open(path.string(), error);
        if (!file) {
            EXPECT_FALSE(error.empty());
            continue;
        }
        std::vector<std::uint8_t> rgba;
        double at = 0;
        // The limit of 1000 ends the loop should a damaged file make the reader deliver pictures
        // without end; the check against kFrames would then fail.
        int n = 0;
        while (file->NextFrame(rgba, at) && n < 1000) ++n;
        EXPECT_LE(n, kFrames);
        // A file that opens but yields no picture must say why. One that yields some may stop
        // early, with or without a message.
        if (n == 0) {
            EXPECT_FALSE(file->error().empty());
        }
    }
}

TEST(VideoWriter, RefusesOddSizesAndWrongPictures) {
    platformtest::TempFolder dir;
    std::string error;
    EXPECT_FALSE(
        VideoWriter::Create((dir / "odd.mp4").string(), {.width = 63, .height = 48}, error));
    EXPECT_FALSE(error.empty());
    auto out = VideoWriter::Create((dir / "ok.mp4").string(), {.width = kW, .height = kH}, error);
    ASSERT_TRUE(out) << error;
    // A picture must have exactly 64 * 48 * 4 = 12288 bytes; ten are refused.
    EXPECT_FALSE(out->AddFrame(std::vector<std::uint8_t>(10)));
    EXPECT_FALSE(out->AddSound(Tone(0.1f))) << "made without sound";
    // The two refusals above must not spoil the writer: a proper picture is still taken and the
    // file can be finished.
    EXPECT_TRUE(out->AddFrame(Picture(0)));
    EXPECT_TRUE(out->Finish(error)) << error;
}

// The file the build makes with lr_splashgen: the logo animation, faded in from black, with sound.
// Two of its pictures are kept in the build tree (build/shots/) to be looked at.
TEST(SplashVideo, TheBuiltFileIsTheLogoAnimation) {
    const std::filesystem::path path = LANERUSH_BINARY_DIR "/media/SplashVideo.mp4";
    if (!std::filesystem::exists(path)) GTEST_SKIP() << "no offscreen GL at build time";
    std::string error;
    auto file = VideoFile::Open(path.string(), error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->width(), 640);
    EXPECT_EQ(file->height(), 360);
    EXPECT_NEAR(file->duration(), 2.8, 0.05);
    ASSERT_TRUE(file->sound());
    EXPECT_NEAR(file->sound()->length(), 2.8, 0.1);

    std::vector<std::uint8_t> rgba;
    double at = 0;
    std::vector<double> brightness;
    std::filesystem::create_directories(LANERUSH_BINARY_DIR "/shots");
    while (file->NextFrame(rgba, at)) {
        double sum = 0;
        for (std::size_t i = 0; i < rgba.size(); i += 4) sum += rgba[i] + rgba[i + 1] + rgba[i + 2];
        // Sum over pixels and then over three channels gives the mean level from 0 to 255; alpha
        // is not counted.
        brightness.push_back(sum / (rgba.size() / 4) / 3);
        // Index of the picture just added, counted from 0.
        const int n = int(brightness.size()) - 1;
        if (n == 45 || n == 70)
            engine::Texture::FromPixels(640, 360, rgba)
                ->SavePNG(LANERUSH_BINARY_DIR "/shots/splash-frame-" + std::to_string(n) + ".png");
    }
    // This stops the test on a wrong count, which also keeps the index 45 below within the list.
    // 84 pictures in 2.8 s are 30 per second, so picture 45 is shown at 1.5 s.
    ASSERT_EQ(brightness.size(), 84u);
    EXPECT_LT(brightness.front(), 3) << "starts black";
    EXPECT_GT(brightness[45], 20) << "the road and the title in the middle";
    EXPECT_LT(brightness.back(), brightness[45] / 2) << "fades out";
}

}  // namespace
