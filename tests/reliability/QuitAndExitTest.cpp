// The game as the world treats it: asked to quit by a signal, given unusable flags and files,
// limited in file size, denied its own files. Each case starts the real executable.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/FileIO.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/Unprivileged.h"
#include "tests/reliability/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using platformtest::TempFolder;
using reliabilitytest::GameProcess;
using reliabilitytest::ProcessEnd;

nlohmann::json ReadJson(const fs::path& file) {
    const auto text = platform::ReadWholeFile(file);
    if (!text) return nlohmann::json();
    return nlohmann::json::parse(*text, nullptr, false);
}

int StoredInt(const fs::path& dataDir, const char* key) {
    const auto prefs = ReadJson(dataDir / "prefs.json");
    return prefs.is_object() && prefs.contains(key) && prefs[key].is_number_integer()
               ? prefs[key].get<int>()
               : 0;
}

// The bot revives by video only here, so the stored keys are exactly the keys it collected.
std::vector<std::string> RunArgs(const fs::path& dataDir, const fs::path& report) {
    const fs::path config = dataDir.parent_path() / "videos-only.json";
    std::ofstream(config) << R"({"autoplay.keysRevives": false})";
    return {"--headless", "--autoplay",   "--scene",        "Game_Single_New", "--seed",
            "7",          "--data-dir",   dataDir.string(), "--report",        report.string(),
            "--config",   config.string()};
}

// A desktop logging out, `timeout` or Ctrl-C: the game quits cleanly with status 0, and every key
// the run picked up up to that moment is stored.
TEST(ReliabilityQuit, AQuitSignalDuringARunStoresItsEarningsAndExitsWithZero) {
    const std::vector<std::pair<int, std::string>> signals = {
        {SIGTERM, "SIGTERM"}, {SIGINT, "SIGINT"}, {SIGHUP, "SIGHUP"}};
    for (const auto& [signalNumber, name] : signals) {
        SCOPED_TRACE(name);
        TempFolder dir;
        const auto data = dir / "data";
        const auto report = dir / "report.json";
        GameProcess game(RunArgs(data, report));
        ASSERT_TRUE(game.started());
        // The first key reaches the disk while the game runs (within about a second)...
        ASSERT_TRUE(reliabilitytest::WaitUntil([&] { return StoredInt(data, "Keys") >= 1; }))
            << game.output();
        game.Signal(signalNumber);
        const ProcessEnd end = game.Wait();
        ASSERT_TRUE(end.exited) << "killed by signal " << end.signal << "\n" << game.output();
        EXPECT_EQ(end.status, 0) << game.output();
        // ... and at the quit, every key of the session's runs is.
        const auto summary = ReadJson(report);
        ASSERT_TRUE(summary.is_object()) << game.output();
        EXPECT_EQ(summary["exitCause"], "signal " + name);
        ASSERT_TRUE(summary.contains("run")) << summary.dump();
        EXPECT_GE(summary["run"]["keysCollected"].get<int>(), 1);
        EXPECT_EQ(summary["run"]["keysSpent"].get<int>(), 0);
        EXPECT_EQ(StoredInt(data, "Keys"), summary["run"]["keysCollected"].get<int>());
    }
}

struct BadStart {
    const char* what;
    std::vector<std::string> args;  // after --headless; "@" stands for the temporary folder
    int status;
    const char* message;
};

// Each case names the flag or file at fault and ends with a non-zero status: 2 for what the
// command line gave, 1 for what could not be written at the end.
TEST(ReliabilityExit, UnusableFlagsAndFailedWritesEndWithAMessageAndANonZeroStatus) {
    const std::vector<BadStart> cases = {
        {"empty data dir", {"--data-dir", ""}, 2, "--data-dir needs a value, not an empty one"},
        {"empty scene", {"--scene", ""}, 2, "--scene needs a value, not an empty one"},
        {"no frames", {"--frames", "0"}, 2, "--frames needs at least 1 frame"},
        {"config is a folder", {"--config", "@"}, 2, "--config: cannot read"},
        {"endless config", {"--config", "/dev/zero"}, 2, "larger than the limit"},
        {"script is a folder", {"--input-script", "@"}, 2, "--input-script: cannot read"},
        {"endless script", {"--input-script", "/dev/zero"}, 2, "larger than the limit"},
        {"trailing words",
         {"--input-script", "@/script.txt"},
         2,
         "script.txt: line 2: unexpected 'and then some garbage' after the event"},
        {"data dir is a file", {"--data-dir", "@/file"}, 2, "--data-dir: no usable data folder"},
        {"report to a full disk", {"--report", "/dev/full"}, 1, "cannot write the report"},
        {"report into a missing folder",
         {"--report", "@/missing/report.json"},
         1,
         "cannot write the report"},
    };
    for (const BadStart& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder dir;
        std::ofstream(dir / "file") << "x";
        std::ofstream(dir / "script.txt") << "10 swipe up\n30 swipe left and then some garbage\n";
        std::vector<std::string> args = {"--headless", "--frames", "30"};
        for (std::string a : c.args) {
            if (!a.empty() && a[0] == '@') a = dir.path().string() + a.substr(1);
            args.push_back(a);
        }
        if (c.args[0] != "--data-dir")
            args.insert(args.end(), {"--data-dir", (dir / "d").string()});
        GameProcess game(args);
        const ProcessEnd end = game.Wait();
        ASSERT_TRUE(end.exited) << "killed by signal " << end.signal;
        EXPECT_EQ(end.status, c.status) << game.output();
        EXPECT_NE(game.output().find(c.message), std::string::npos) << game.output();
    }
}

// ulimit -f: the game is not killed by SIGXFSZ; the write fails like a full disk, the old file
// stays whole, no temporary file is left, and the unsaved progress makes the status non-zero.
TEST(ReliabilityExit, AFileSizeLimitFailsTheFlushWithoutTearingTheOldFile) {
    TempFolder dir;
    const auto data = dir / "data";
    fs::create_directories(data);
    const std::string old = "{\"CoinsEarned\": 5000, \"Keys\": 0}";
    std::ofstream(data / "prefs.json") << old;
    GameProcess game({"--headless", "--autoplay", "--scene", "Game_Single_New", "--seed", "7",
                      "--frames", "20000", "--data-dir", data.string()},
                     {.fileSizeBytes = 16, .unprivileged = false, .reachableFolder = {}});
    const ProcessEnd end = game.Wait();
    ASSERT_TRUE(end.exited) << "killed by signal " << end.signal << "\n" << game.output();
    EXPECT_EQ(end.status, 1) << game.output();
    EXPECT_NE(game.output().find("progress could not be saved"), std::string::npos)
        << game.output();
    EXPECT_EQ(platform::ReadWholeFile(data / "prefs.json"), old);
    EXPECT_FALSE(fs::exists(platform::TemporaryPathFor(data / "prefs.json")));
}

// A preference file the game may not read is not damaged: it is left exactly as it is, the game
// says so, and since this run's progress cannot be stored the status is non-zero.
TEST(ReliabilityExit, APreferenceFileThatCannotBeReadIsLeftAloneAndTheRunSaysItWasNotSaved) {
    TempFolder dir;
    platformtest::OpenToEveryone(dir.path());
    const auto data = dir / "data";
    fs::create_directories(data);
    fs::permissions(data, fs::perms::all);
    const std::string old = "{\"CoinsEarned\": 5000}";
    std::ofstream(data / "prefs.json") << old;
    fs::permissions(data / "prefs.json", fs::perms::owner_write);
    GameProcess game(
        {"--headless", "--autoplay", "--scene", "Game_Single_New", "--seed", "7", "--frames",
         "20000", "--data-dir", data.string()},
        {.fileSizeBytes = std::nullopt, .unprivileged = true, .reachableFolder = dir.path()});
    const ProcessEnd end = game.Wait();
    ASSERT_TRUE(end.exited) << "killed by signal " << end.signal << "\n" << game.output();
    EXPECT_EQ(end.status, 1) << game.output();
    EXPECT_NE(game.output().find("cannot be read"), std::string::npos) << game.output();
    fs::permissions(data / "prefs.json", fs::perms::owner_read);
    EXPECT_EQ(platform::ReadWholeFile(data / "prefs.json"), old);
    for (const auto& entry : fs::directory_iterator(data))
        EXPECT_EQ(entry.path().filename(), "prefs.json") << "left beside it: " << entry.path();
}

}  // namespace
