// Every test process keeps the sound cache in a folder of its own under the build tree and removes
// it at the end, so no test reads or fills the user's real cache; the config folder the game reads
// without --config lies inside it too, so no test reads the user's settings. Processes a test
// starts (the game executable, a death-test child) inherit the folder and leave its removal to the
// test.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include <gtest/gtest.h>

namespace {

namespace fs = std::filesystem;

constexpr const char* kOwnedMark = "LANERUSH_TEST_SOUND_CACHE";

class SoundCacheFolder final : public ::testing::Environment {
  public:
    void SetUp() override {
        if (std::getenv(kOwnedMark)) return;  // a child of a test: the parent's folder
        folder_ = fs::path(LANERUSH_BINARY_DIR) / "test-output" /
                  ("sound-cache-" + std::to_string(::getpid()));
        ::setenv("XDG_CACHE_HOME", folder_.c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (folder_ / "config").c_str(), 1);
        ::setenv(kOwnedMark, folder_.c_str(), 1);
    }
    void TearDown() override {
        if (folder_.empty()) return;
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }

  private:
    fs::path folder_;
};

[[maybe_unused]] ::testing::Environment* const kFolder =
    ::testing::AddGlobalTestEnvironment(new SoundCacheFolder);

}  // namespace
