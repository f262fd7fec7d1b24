// The sound cache on disk: what is stored reads back bit for bit, anything damaged or of another
// layout is a miss (never trusted, never a crash), and where the cache lives.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "scenes/media/PcmCache.h"

namespace fs = std::filesystem;
using media::PcmCache;

namespace {

// A folder under the build tree, removed afterwards.
struct TempFolder {
    fs::path path;
    // The process id in the name keeps test runs going on at the same time apart. Clears leftovers
    // but does not create the folder: that is up to Store or the test.
    explicit TempFolder(const std::string& name)
        : path(fs::path(LANERUSH_BINARY_DIR) / "test-output" /
               (name + "-" + std::to_string(::getpid()))) {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
    ~TempFolder() {
        // The error_code overload reports a failure instead of throwing; an exception leaving a
        // destructor would end the whole test program.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// n must be at least 1, because the middle sample is overwritten. Negative zero equals zero under
// ==, so only a comparison of bytes notices if its sign is lost.
std::vector<float> Samples(std::size_t n) {
    std::vector<float> s(n);
    for (std::size_t i = 0; i < n; ++i) s[i] = std::sin(0.01f * static_cast<float>(i)) * 0.8f;
    s[n / 2] = -0.f;  // bit patterns matter, not only values
    return s;
}

std::string Read(const fs::path& p) {
    // Binary mode keeps the bytes as they are. A file that cannot be opened reads as an empty
    // string.
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
// XORs one byte of its own copy, so the caller's string stays whole. A position past the end
// changes nothing.
std::string Flipped(std::string s, std::size_t at, unsigned char bits) {
    if (at < s.size()) s.replace(at, 1, 1, static_cast<char>(s[at] ^ bits));
    return s;
}
void Write(const fs::path& p, const std::string& bytes) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // a following Load opens it.
    std::ofstream(p, std::ios::binary | std::ios::trunc) << bytes;
}

}  // namespace

TEST(PcmCache, StoredSoundReadsBackExactlyAndOnlyWithItsLayout) {
    TempFolder dir("pcm-cache");
    PcmCache cache(dir.path / "lanerush");
    const std::string key = PcmCache::KeyFor("some sound");
    // Two channels of 1500 frames make 3000 floats. Store takes the samples, while Load asks for
    // the length in frames.
    const std::vector<float> pcm = Samples(2 * 1500);
    std::string error;
    ASSERT_TRUE(cache.Store(key, 2, 22050, pcm, error)) << error;

    const auto back = cache.Load(key, 2, 22050, 1500);
    ASSERT_TRUE(back);
    ASSERT_EQ(back->size(), pcm.size());
    // Compares bytes, since == on floats would accept 0 in place of the stored negative zero.
    EXPECT_EQ(std::memcmp(back->data(), pcm.data(), pcm.size() * sizeof(float)), 0);

    // One channel of 3000 frames has as many samples as two of 1500, so a check of the total size
    // alone would wrongly accept this.
    EXPECT_FALSE(cache.Load(key, 1, 22050, 3000)) << "other channels";
    EXPECT_FALSE(cache.Load(key, 2, 44100, 1500)) << "other rate";
    EXPECT_FALSE(cache.Load(key, 2, 22050, 1499)) << "other length";
    EXPECT_FALSE(cache.Load(PcmCache::KeyFor("another sound"), 2, 22050, 1500)) << "other key";
    // Nothing but the file itself is left in the folder.
    std::vector<fs::path> files;
    for (const auto& e : fs::directory_iterator(cache.folder())) files.push_back(e.path());
    EXPECT_EQ(files, std::vector<fs::path>{cache.PathFor(key)});
    // Only the owner may list, write or enter the folder Store made.
    EXPECT_EQ(fs::status(cache.folder()).permissions() & fs::perms::all, fs::perms::owner_all);
}

TEST(PcmCache, DamagedFilesAreMissesAndTheNextStoreReplacesThem) {
    TempFolder dir("pcm-damage");
    PcmCache cache(dir.path);
    const std::string key = PcmCache::KeyFor("damaged");
    const std::vector<float> pcm = Samples(800);
    std::string error;
    ASSERT_TRUE(cache.Store(key, 1, 44100, pcm, error)) << error;
    // The intact bytes are kept so that each case damages a fresh copy and not the result of the
    // case before.
    const std::string good = Read(cache.PathFor(key));

    // The cases cover wrong sizes, both too short and too long, as well as right-sized files with
    // changed bits. 800 floats take 3200 bytes, so the middle of the file lies far beyond the 64
    // bytes of the header and the flip there hits a sample.
    const struct {
        const char* what;
        std::function<std::string(std::string)> damage;
    } cases[] = {
        {"empty", [](std::string) { return std::string(); }},
        {"header only", [](std::string s) { return s.substr(0, 64); }},
        {"cut short", [](std::string s) { return s.substr(0, s.size() - 4); }},
        {"one more byte", [](std::string s) { return s + 'x'; }},
        {"a sample flipped", [](std::string s) { return Flipped(s, s.size() / 2, 0x40); }},
        {"checksum flipped", [](std::string s) { return Flipped(s, 40, 0x01); }},
        {"other magic", [](std::string s) { return Flipped(s, 0, 0x20); }},
        {"frames say more", [](std::string s) { return Flipped(s, 24, 0x01); }},
        {"text instead", [](std::string) { return std::string("not a sound file at all"); }},
    };
    for (const auto& c : cases) {
        Write(cache.PathFor(key), c.damage(good));
        EXPECT_FALSE(cache.Load(key, 1, 44100, 800)) << c.what;
    }
    fs::remove(cache.PathFor(key));
    EXPECT_FALSE(cache.Load(key, 1, 44100, 800)) << "missing";

    // Store must cope with a bad file already lying at the key's path, or a damaged entry would
    // stay a miss for good.
    Write(cache.PathFor(key), "garbage");
    ASSERT_TRUE(cache.Store(key, 1, 44100, pcm, error)) << error;
    EXPECT_TRUE(cache.Load(key, 1, 44100, 800));
}

TEST(PcmCache, StoreIntoAnUnusableFolderFailsAndLeavesNothing) {
    TempFolder dir("pcm-blocked");
    fs::create_directories(dir.path);
    // A plain file with the folder's name blocks its creation even for root, which taking away
    // permissions would not do.
    Write(dir.path / "lanerush", "a file where the folder should be");
    PcmCache cache(dir.path / "lanerush");
    std::string error;
    EXPECT_FALSE(cache.Store(PcmCache::KeyFor("x"), 1, 44100, Samples(10), error));
    EXPECT_FALSE(error.empty());
    // The failed Store must leave the file that was in its way untouched.
    EXPECT_EQ(Read(dir.path / "lanerush"), "a file where the folder should be");
}

TEST(PcmCache, LivesInTheUsersCacheFolder) {
    // An absolute xdg path wins. An empty or relative one falls back to .cache under home, and
    // with neither there is no folder at all. The values are passed in as arguments, so the test
    // need not change the environment.
    const struct {
        const char* xdg;
        const char* home;
        std::optional<fs::path> expected;
    } cases[] = {
        {"/var/cache/u", "/home/u", fs::path("/var/cache/u/lanerush")},
        {"", "/home/u", fs::path("/home/u/.cache/lanerush")},
        {"relative/cache", "/home/u", fs::path("/home/u/.cache/lanerush")},
        {"", "", std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PcmCache::FolderFor(c.xdg, c.home), c.expected) << c.xdg << " | " << c.home;

    const std::string a = PcmCache::KeyFor("notes A"), b = PcmCache::KeyFor("notes B");
    // 64 hex digits spell 32 bytes. Digits and lower-case letters alone also keep the key fit for
    // use as a file name.
    EXPECT_EQ(a.size(), 64u);
    EXPECT_EQ(a.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_NE(a, b);
    // The same text must give the same key again, or a stored sound could not be found later.
    EXPECT_EQ(a, PcmCache::KeyFor("notes A"));
}
