#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "tests/platform/TempFolder.h"

namespace {

std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// A windowed start on a machine without a sound device (a server, a container, Xvfb) writes
// nothing of the sound libraries on stderr and says once in the game's log that it runs silent.
TEST(AppExecutable, AStartWithoutASoundDeviceIsQuietAndSaysSoOnce) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "needs a display for a windowed start";
    platformtest::TempFolder tmp;
    const std::filesystem::path exe = std::filesystem::path(LANERUSH_BINARY_DIR) / "lanerush";
    // The sound libraries' probe keeps a runtime folder: in the test's folder, not the system's
    // temporary one (without XDG_RUNTIME_DIR it would be /tmp/pulse-*).
    std::filesystem::create_directory(tmp / "run");
    std::filesystem::permissions(tmp / "run", std::filesystem::perms::owner_all);
    const std::string run = "XDG_RUNTIME_DIR=" + (tmp / "run").string() + " " + exe.string() +
                            " --frames 5 --scene SM3DLevel-1Change --data-dir " +
                            (tmp / "data").string() + " --log " + (tmp / "game.log").string() +
                            " > " + (tmp / "out.txt").string() + " 2> " +
                            (tmp / "err.txt").string();
    ASSERT_EQ(std::system(run.c_str()), 0);
    const std::string log = ReadAll(tmp / "game.log");
    if (log.find("the game runs silent") == std::string::npos)
        GTEST_SKIP() << "this machine has a sound device";
    const std::string err = ReadAll(tmp / "err.txt");
    EXPECT_EQ(err.find("ALSA"), std::string::npos) << err;
    EXPECT_EQ(err.find("AL lib"), std::string::npos) << err;
    EXPECT_EQ(err.find("playback device"), std::string::npos) << err;
    EXPECT_EQ(log.find("runs silent"), log.rfind("runs silent"));  // once
}

// `--data-dir NAME` with a bare name makes the folder beside the working directory.
TEST(AppExecutable, ABareDataDirNameIsCreatedInTheWorkingDirectory) {
    platformtest::TempFolder tmp;
    const std::filesystem::path exe = std::filesystem::path(LANERUSH_BINARY_DIR) / "lanerush";
    const std::string run = "cd " + tmp.path().string() + " && " + exe.string() +
                            " --headless --frames 3 --data-dir playdata > /dev/null 2>&1";
    const int status = std::system(run.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_TRUE(std::filesystem::is_directory(tmp / "playdata"));
}

}  // namespace
