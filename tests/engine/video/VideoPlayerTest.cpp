// VideoPlayer in an engine: it plays a file into its texture on real time with the sound, ends and
// hides itself; any key, press or pad button skips; a headless engine, a missing or a damaged file
// end it at once with a warning. Letterbox's letterbox arithmetic beside it.
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Texture.h"
#include "engine/ui/Letterbox.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/video/TestClip.h"
#include "tests/platform/TempFolder.h"

namespace {

using engine::VideoPlayer;
using End = engine::VideoPlayer::End;

// Step for each engine frame the tests run, so 15 frames move the clock by 0.25 s.
constexpr float kFrame = 1.f / 60.f;
// Ten pictures at 20 per second last 0.5 s, which is 30 engine frames of kFrame. The playback
// checks below count on that length.
constexpr int kW = 32, kH = 16, kFps = 20, kFrames = 10;  // half a second

class Playback : public ::testing::Test {
  protected:
    // The silent output lets an AudioSource play and report isPlaying() without a sound device.
    // The clip is written anew for each test.
    Playback() : eng(Config()) {
        eng.AddSubsystem<engine::AudioSystem>(engine::AudioOutput::Silent);
        engine::LogRouter::Get().Add(log);
        videotest::WriteClip(dir / "clip.mp4", kFrames, kFps, kW, kH);
    }
    // The router is reached through a global Get(), so the sink added in the constructor has to be
    // taken out again or it would go on collecting lines from later tests.
    ~Playback() override {
        engine::LogRouter::Get().Remove(log);
        eng.Shutdown();
    }
    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.headless = true;
        return c;
    }
    // Builds the player and returns before a frame has run, so url and playWhenHeadless are in
    // place when the first frame starts playback. obj is overwritten here, so a test that starts
    // several players destroys the old object first.
    VideoPlayer* start(const std::string& url, bool inHeadless = true) {
        engine::Engine::BuildScope scope(eng);
        obj = engine::GameObject::Create("Splash");
        auto* p = obj->AddComponent<VideoPlayer>();
        p->url = url;
        p->playWhenHeadless = inHeadless;
        return p;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) eng.RunFrame(kFrame);
    }
    // Feeds input into a single frame. The hook holds a reference to the local parameter feed, so
    // it must be cleared before this method returns.
    void withInput(std::function<void(engine::InputState&)> feed) {
        eng.SetInputHook([&feed](engine::InputState& in) {
            // The exchange empties feed before the call, so the input goes in once even if the
            // hook runs again in the same frame.
            if (feed) std::exchange(feed, nullptr)(in);
        });
        eng.RunFrame(kFrame);
        eng.SetInputHook({});
    }

    // Declared before eng and therefore destroyed after it: the clip's folder outlives the engine
    // that reads from it.
    platformtest::TempFolder dir;
    std::shared_ptr<engine::MemoryLogSink> log = std::make_shared<engine::MemoryLogSink>();
    engine::Engine eng;
    engine::GameObject* obj = nullptr;
};

TEST_F(Playback, PlaysThePicturesOnTimeWithTheSoundThenHidesItself) {
    VideoPlayer* p = start((dir / "clip.mp4").string());
    // Taken before the first frame. If the player swapped in another texture once it knew the
    // file's size, this handle would keep the old size and the checks below would fail.
    const auto texture = p->texture();
    frames(1);
    ASSERT_TRUE(p->isPlaying());
    EXPECT_EQ(texture->width(), kW) << "the texture took the file's size and stayed one object";
    EXPECT_EQ(texture->height(), kH);
    auto* audio = obj->GetComponent<engine::AudioSource>();
    ASSERT_NE(audio, nullptr);
    EXPECT_TRUE(audio->isPlaying());
    EXPECT_NEAR(texture->GetPixel(0, 0).r, 0, 0.05) << "picture 0 first";

    frames(15);  // 0.25 s in: picture 5 (of 20 per second) is due
    // Sixteen frames have run, yet 0.25 s is expected: the first frame shows picture 0 at time 0
    // and the other 15 advance the clock. Counting all 16 would give 0.267, outside the tolerance.
    EXPECT_NEAR(p->time(), 0.25, 0.01);
    // The clip's red level tells the pictures apart: 0 for picture 0, 100 of 255 for picture 5.
    // The tolerance of 0.05 is about 13 levels.
    EXPECT_NEAR(texture->GetPixel(kW / 2, kH / 2).r, 100 / 255.f, 0.05);
    EXPECT_TRUE(obj->activeSelf());

    frames(16);  // past 0.5 s: the end
    EXPECT_EQ(p->endReason(), End::Finished);
    EXPECT_FALSE(obj->activeSelf()) << "hidden when done";
    // Each of the ten pictures must be counted once, either as shown or as dropped.
    EXPECT_EQ(p->framesShown() + p->framesDropped(), kFrames);
    EXPECT_FALSE(audio->isPlaying());
}

TEST_F(Playback, AnyKeyPressOrPadButtonSkips) {
    using engine::KeyCode;
    // The pad buttons are fed as the keys they arrive as, Return for A and Escape for B.
    const std::pair<const char*, std::function<void(engine::InputState&)>> cases[] = {
        {"space", [](engine::InputState& in) { in.KeyDown(KeyCode::Space); }},
        {"a letter", [](engine::InputState& in) { in.KeyDown(KeyCode::Q); }},
        {"click or tap",
         [](engine::InputState& in) {
             in.PointerDown({10, 10});
         }},
        {"pad A (Enter)", [](engine::InputState& in) { in.KeyDown(KeyCode::Return); }},
        {"pad B (back key)", [](engine::InputState& in) { in.KeyDown(KeyCode::Escape); }},
    };
    for (const auto& [name, feed] : cases) {
        SCOPED_TRACE(name);
        VideoPlayer* p = start((dir / "clip.mp4").string());
        // Three frames are far short of the clip's 0.5 s, so the end seen below cannot be the
        // natural one.
        frames(3);
        ASSERT_TRUE(p->isPlaying());
        withInput(feed);
        EXPECT_EQ(p->endReason(), End::Skipped);
        EXPECT_FALSE(obj->activeSelf()) << "hidden at the end of the skipping frame";
        EXPECT_FALSE(obj->GetComponent<engine::AudioSource>()->isPlaying());
        engine::Destroy(obj);
        frames(1);
    }
}

TEST_F(Playback, HeadlessMissingAndDamagedFilesEndAtOnceAndTheGameGoesOn) {
    // The temporary stream closes at the end of this statement, so the bytes are on disk before a
    // player opens the file.
    std::ofstream(dir / "damaged.mp4", std::ios::binary) << "not a video at all";
    struct Case {
        const char* name;
        std::string url;
        bool inHeadless;
        End end;
        const char* warning;
    };
    // The headless case uses the good clip with playWhenHeadless off, so nothing but that flag can
    // end it. A null warning leaves the log unchecked.
    const Case cases[] = {
        {"headless", (dir / "clip.mp4").string(), false, End::Headless, nullptr},
        {"missing", (dir / "nothing.mp4").string(), true, End::Failed, "nothing.mp4"},
        {"damaged", (dir / "damaged.mp4").string(), true, End::Failed, "damaged.mp4"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without this a warning from the case before could satisfy the check.
        log->Clear();
        VideoPlayer* p = start(c.url, c.inHeadless);
        frames(1);
        EXPECT_EQ(p->endReason(), c.end);
        EXPECT_FALSE(obj->activeSelf());
        if (c.warning) {
            EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, c.warning));
        }
        engine::Destroy(obj);
        frames(1);
    }
}

TEST(Letterbox, LetterboxesToTheContentShape) {
    struct Case {
        engine::Vector2 parent;
        float aspect;
        engine::Vector2 fitted;
    };
    // The aspect is width over height. For 1280x1024 at 16:9 the width limits: 1280 / (16/9) = 720
    // high. For 2560x1080 the height limits: 1080 * 16/9 = 1920 wide.
    const Case cases[] = {
        {{1280, 720}, 16.f / 9, {1280, 720}},    // same shape: fills
        {{1280, 1024}, 16.f / 9, {1280, 720}},   // taller screen: bars above and below
        {{2560, 1080}, 16.f / 9, {1920, 1080}},  // wider screen: bars left and right
        {{720, 1280}, 1, {720, 720}},
        {{800, 600}, 0, {800, 600}},  // no content shape: fills the parent
    };
    for (const Case& c : cases) {
        const engine::Vector2 got = engine::Letterbox::Fit(c.parent, c.aspect);
        EXPECT_NEAR(got.x, c.fitted.x, 0.5f) << c.parent.x << "x" << c.parent.y;
        EXPECT_NEAR(got.y, c.fitted.y, 0.5f) << c.parent.x << "x" << c.parent.y;
    }
}

}  // namespace
