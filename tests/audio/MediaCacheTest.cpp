// The game's synthesised sounds and the cache: made once and kept, read back by a later start,
// keyed by everything that shapes them, and never made at all by a silent run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "scenes/media/PcmCache.h"
#include "scenes/media/Synth.h"
#include "tests/audio/AudioTestSupport.h"

namespace fs = std::filesystem;

namespace {

// Points the cache at a folder of this test's own for its lifetime.
class ScopedCacheHome {
  public:
    explicit ScopedCacheHome(const std::string& name)
        : home_(fs::path(LANERUSH_BINARY_DIR) / "test-output" /
                (name + "-" + std::to_string(::getpid()))) {
        if (const char* old = std::getenv("XDG_CACHE_HOME")) saved_ = old;
        std::error_code ec;
        fs::remove_all(home_, ec);
        ::setenv("XDG_CACHE_HOME", home_.c_str(), 1);
    }
    ~ScopedCacheHome() {
        if (saved_)
            ::setenv("XDG_CACHE_HOME", saved_->c_str(), 1);
        else
            ::unsetenv("XDG_CACHE_HOME");
        std::error_code ec;
        fs::remove_all(home_, ec);
    }
    fs::path folder() const { return home_ / "lanerush"; }
    std::vector<fs::path> files() const {
        std::vector<fs::path> out;
        std::error_code ec;
        for (const auto& e : fs::directory_iterator(folder(), ec)) out.push_back(e.path());
        return out;
    }

  private:
    fs::path home_;
    std::optional<std::string> saved_;
};

std::vector<media::Note> Chime(float level = 0.4f) {
    return {{.duration = 0.05f, .frequency = 880, .wave = media::Wave::Square, .level = level},
            {.start = 0.04f, .duration = 0.1f, .frequency = 1320, .level = level}};
}

std::vector<float> Copy(const engine::AudioClip& c) {
    return {c.data().begin(), c.data().end()};
}

}  // namespace

TEST(MediaCache, ASoundIsMadeOnceAndALaterStartReadsIt) {
    ScopedCacheHome home("media-cache");
    const auto first = media::RenderEffect("chime", Chime(), 0.8f);
    const std::vector<float> made = Copy(*first);
    ASSERT_FALSE(made.empty());
    const auto files = home.files();
    ASSERT_EQ(files.size(), 1u);

    // Put other (valid) samples under the same key: a new clip of the same notes must read them.
    std::vector<float> marked = made;
    marked[10] = 0.123f;
    std::string error;
    ASSERT_TRUE(media::PcmCache(home.folder())
                    .Store(files[0].stem().string(), 1, media::kSampleRate, marked, error))
        << error;
    const auto second = media::RenderEffect("chime again", Chime(), 0.8f);
    EXPECT_EQ(Copy(*second), marked);

    // A damaged file is not trusted: the sound is made afresh and the file mended.
    { std::ofstream(files[0], std::ios::binary | std::ios::trunc) << "junk"; }
    const auto third = media::RenderEffect("chime once more", Chime(), 0.8f);
    EXPECT_EQ(Copy(*third), made);
    EXPECT_TRUE(media::PcmCache(home.folder())
                    .Load(files[0].stem().string(), 1, media::kSampleRate, made.size()));
}

TEST(MediaCache, EverythingThatShapesASoundIsInItsKey) {
    ScopedCacheHome home("media-keys");
    const auto keep = [](const std::shared_ptr<engine::AudioClip>& c) { (void)c->data(); };
    keep(media::RenderEffect("a", Chime(), 0.8f));
    keep(media::RenderEffect("same notes, other name", Chime(), 0.8f));
    EXPECT_EQ(home.files().size(), 1u);
    keep(media::RenderEffect("softer", Chime(0.3f), 0.8f));
    keep(media::RenderEffect("other peak", Chime(), 0.7f));
    keep(media::RenderLoop("as a loop", Chime(), 8000, 0.8f));
    keep(media::RenderLoop("a longer loop", Chime(), 9000, 0.8f));
    EXPECT_EQ(home.files().size(), 5u);
}

class MediaCacheSilent : public audiotest::SilentAudioFixture {};

TEST_F(MediaCacheSilent, ASilentRunNeverMakesItsSounds) {
    ScopedCacheHome home("media-silent");
    const auto music = media::RenderLoop("tune", Chime(), media::kSampleRate / 2, 0.8f);
    const auto effect = media::RenderEffect("blip", Chime(0.2f), 0.8f);
    auto* src = MakeSource();
    src->clip = music;
    src->loop = true;
    src->Play();
    src->PlayOneShot(effect);
    Run(1.f);
    EXPECT_TRUE(src->isPlaying());
    EXPECT_FALSE(music->ready());
    EXPECT_FALSE(effect->ready());
    EXPECT_TRUE(home.files().empty());

    (void)effect->data();  // asked for directly, it is made (and kept)
    EXPECT_EQ(home.files().size(), 1u);
}
