// --frame-times: the real executable writes one line per frame, and a file it cannot make is a
// usage error before anything runs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <sys/wait.h>

#include "engine/core/FrameTimes.h"
#include "tests/platform/TempFolder.h"

TEST(AppFrameTimes, ARunWritesEveryFrameAndAnUnusableFileExitsWithTwo) {
    namespace fs = std::filesystem;
    const std::string exe = (fs::path(LANERUSH_BINARY_DIR) / "lanerush").string();
    const platformtest::TempFolder folder;
    const fs::path file = folder / "ft.txt";
    const std::string data = " --data-dir " + (folder / "data").string();
    // The run has a fixed frame count and seed, and its output is discarded, so the frame times
    // file is the only result examined.
    const std::string run = exe + " --headless --frames 120 --seed 2" + data + " --frame-times " +
                            file.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    std::vector<engine::FrameTime> frames;
    std::string error;
    // The text is read back with the engine's own reader, so writer and reader must agree on the
    // format.
    ASSERT_TRUE(engine::ReadFrameTimes(text.str(), frames, error)) << error;
    ASSERT_EQ(frames.size(), 120u);
    for (const auto& f : frames) {
        EXPECT_GT(f.workMs, 0.0);
        // The slack is 0.002 ms: work of 1.500 ms still passes with an interval of 1.499 ms.
        EXPECT_GE(f.intervalMs, f.workMs - 2e-3);  // a frame's interval holds its work
    }

    // The folder "missing" is never created, so the file cannot be opened. One frame keeps the run
    // short should the flag be accepted after all.
    const std::string bad = exe + " --headless --frames 1" + data + " --frame-times " +
                            (folder / "missing" / "ft.txt").string() + " > /dev/null 2>&1";
    const int status = std::system(bad.c_str());
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 2);
}
