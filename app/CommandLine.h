// CommandLine — the flags of the lanerush executable.
//
// Parse() fills Options from argv; on a bad flag it returns false with a one-line reason, and the
// executable prints that and the usage and exits with status 2.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool help = false;
    bool headless = false;
    bool autoplay = false;
    std::uint64_t frames = 0;  // 0 = until quit
    std::optional<std::uint64_t> seed;
    std::string dataDir;
    std::string scene;
    std::string inputScript;
    std::string screenshot;
    std::uint64_t screenshotFrame = 1;
    std::string logFile;
    std::string reportFile;
    std::string configFile;
    std::string ghostFile;  // a ghost to race against instead of the kept one
    bool verbose = false;
    bool version = false;
    std::string recordFile;  // write a replay of this session
    std::string replayFile;  // play a recorded session back
    // Not flags: a replay sets them, so it plays under the recorded session's rules. Whether it
    // was recorded without a window (nobody answering dialogs), and its screen size in pixels.
    std::optional<bool> recordedHeadless;
    int screenWidth = 0, screenHeight = 0;  // 0: the usual size
};

bool Parse(const std::vector<std::string>& args, Options& out, std::string& error);
const char* Usage();
// "lanerush <version>": the build's version, also written into replays.
const char* Version();

}  // namespace app
