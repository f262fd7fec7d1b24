/*
 * Checks the command line at two levels: app::Parse called in-process, and the built executable
 * started through a shell. The parse tests compare the filled Options fields or the exact error
 * text, passing the arguments without a program name. The executable test looks only at what a
 * caller outside can see: the report file and the exit status.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <sys/wait.h>

#include <nlohmann/json.hpp>

#include "app/CommandLine.h"
#include "tests/platform/TempFolder.h"

namespace {

// One refused command line and its whole error message. The text is compared for equality, so
// rewording a message in the parser means changing it here too.
struct BadFlag {
    std::vector<std::string> args;
    std::string error;
};

}  // namespace

TEST(AppCommandLine, ParsesEveryFlag) {
    app::Options o;
    std::string err;
    ASSERT_TRUE(app::Parse({"--headless",
                            "--frames",
                            "600",
                            "--seed",
                            "7",
                            "--data-dir",
                            "d",
                            "--scene",
                            "Game",
                            "--input-script",
                            "s.txt",
                            "--autoplay",
                            "--screenshot",
                            "x.png",
                            "--screenshot-frame",
                            "30",
                            "--log",
                            "l",
                            "--report",
                            "r.json",
                            "--config",
                            "c.json",
                            "--verbose"},
                           o, err))
        << err;
    EXPECT_TRUE(o.headless && o.autoplay && o.verbose);
    EXPECT_EQ(o.frames, 600u);
    EXPECT_EQ(o.seed, 7u);
    EXPECT_EQ(o.screenshotFrame, 30u);
    // One comparison covers seven string options: "d", "Game", "s.txt", "x.png", "l", "r.json" and
    // "c.json" joined in that order. A value stored in the wrong field changes the joined text.
    EXPECT_EQ(o.dataDir + o.scene + o.inputScript + o.screenshot + o.logFile + o.reportFile +
                  o.configFile,
              "dGames.txtx.pnglr.jsonc.json");

    // --record and --replay need separate calls because together they are refused. The same
    // Options object is reused, so the --replay call below passes only if --autoplay and --record
    // from the earlier calls don't count as conflicts.
    ASSERT_TRUE(app::Parse({"--version", "--record", "rec.txt"}, o, err)) << err;
    EXPECT_TRUE(o.version);
    EXPECT_EQ(o.recordFile, "rec.txt");
    ASSERT_TRUE(app::Parse({"--replay", "rep.txt", "--frames", "9"}, o, err)) << err;
    EXPECT_EQ(o.replayFile, "rep.txt");
}

TEST(AppCommandLine, RejectsBadFlagsWithAReason) {
    // A following flag is not taken as a value, so "--scene --headless" lacks one. A number too
    // large to hold gets the same message as "ten", while 0 is a readable number with a message of
    // its own.
    const std::vector<BadFlag> cases = {
        {{"--bogus"}, "unknown option '--bogus'"},
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "--frames needs a whole number, not 'ten'"},
        {{"--frames", "-5"}, "--frames needs a whole number, not '-5'"},
        {{"--seed", "12x"}, "--seed needs a whole number, not '12x'"},
        {{"--scene", "--headless"}, "--scene needs a value"},
        {{"--frames", "0"}, "--frames needs at least 1 frame (leave it out to run until quit)"},
        {{"--frames", "99999999999999999999999"},
         "--frames needs a whole number, not '99999999999999999999999'"},
        {{"--data-dir", ""}, "--data-dir needs a value, not an empty one"},
        {{"--scene", ""}, "--scene needs a value, not an empty one"},
        {{"--config", ""}, "--config needs a value, not an empty one"},
        {{"--input-script", ""}, "--input-script needs a value, not an empty one"},
        {{"--replay", "r.txt", "--autoplay"},
         "--replay plays the recorded input: it cannot be combined with --autoplay"},
        {{"--replay", "r.txt", "--input-script", "s.txt"},
         "--replay plays the recorded input: it cannot be combined with --input-script"},
        {{"--replay", "r.txt", "--record", "s.txt"}, "--replay and --record cannot be combined"},
        {{"--record"}, "--record needs a value"},
    };
    for (const auto& c : cases) {
        // Fresh objects for each case, so an error left by one case cannot satisfy the next.
        app::Options o;
        std::string err;
        EXPECT_FALSE(app::Parse(c.args, o, err)) << c.args[0];
        EXPECT_EQ(err, c.error);
    }
}

// The real executable, as a player or CI starts it.
TEST(AppExecutable, HeadlessRunWritesItsReportAndBadFlagsExitWithTwo) {
    namespace fs = std::filesystem;
    const fs::path exe = fs::path(LANERUSH_BINARY_DIR) / "lanerush";
    const platformtest::TempFolder folder;
    const fs::path& dir = folder.path();
    const fs::path report = dir / "r.json";
    const std::string run = exe.string() + " --headless --frames 600 --seed 3 --data-dir " +
                            (dir / "data").string() + " --report " + report.string() +
                            " > /dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::ifstream in(report);
    // With exceptions turned off, a missing or broken report gives a discarded value, which the
    // assertion below turns into an ordinary test failure.
    const auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["frames"], 600);
    EXPECT_EQ(j["exitCause"], "frame limit");
    // Game time stands still while a fresh player's first run waits at a tutorial hint (nobody
    // answers it here), so it is at most the frames' 10 s.
    EXPECT_GT(j["time"].get<double>(), 1.0);
    // 600 frames in 10 s is a step of 1/60 s; the extra 0.01 leaves room for rounding in the
    // summed time.
    EXPECT_LE(j["time"].get<double>(), 10.0 + 0.01);

    // std::system returns a wait status, not the exit code, so WEXITSTATUS means something only
    // once WIFEXITED holds.
    const int bad = std::system((exe.string() + " --bogus > /dev/null 2>&1").c_str());
    EXPECT_TRUE(WIFEXITED(bad));
    EXPECT_EQ(WEXITSTATUS(bad), 2);
}
