#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

int Game(const std::string& args, const fs::path& output, bool windowed = false) {
    const std::string cmd = (fs::path(LANERUSH_BINARY_DIR) / "lanerush").string() +
                            (windowed ? " " : " --headless ") + args + " > " + output.string() +
                            " 2>&1";
    const int rc = std::system(cmd.c_str());
    return WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
}

nlohmann::json Report(const fs::path& file) {
    auto j = nlohmann::json::parse(Read(file), nullptr, false);
    if (j.is_object()) j.erase("realTime");  // the only figure that depends on the machine
    return j;
}

// A seeded session with scripted swipes, keys, pointer and tilt, recorded and played back: the
// same report, and the replay leaves the player's progress exactly as it was.
TEST(AppReplay, ARecordedSessionReplaysToTheSameReport) {
    const platformtest::TempFolder dir;
    std::ofstream(dir / "input.txt") << "60 swipe left\n120 swipe up\n150 key press Space\n"
                                        "200 pointer down 640 360\n204 pointer move 900 360\n"
                                        "208 pointer up 900 360\n260 tilt 0.4 0 -1\n"
                                        "320 swipe down\n400 swipe right\n700 quit\n";
    const std::string data = (dir / "data").string();
    ASSERT_EQ(Game("--scene Game_Single_New --seed 11 --frames 1200 --data-dir " + data +
                       " --input-script " + (dir / "input.txt").string() + " --record " +
                       (dir / "run.replay").string() + " --report " + (dir / "a.json").string(),
                   dir / "a.out"),
              0)
        << Read(dir / "a.out");
    const nlohmann::json recorded = Report(dir / "a.json");
    ASSERT_EQ(recorded["frames"], 701) << recorded.dump();
    ASSERT_TRUE(recorded.contains("run"));

    std::map<fs::path, std::string> before;
    for (const auto& f : fs::directory_iterator(data)) before[f.path()] = Read(f.path());
    ASSERT_EQ(Game("--data-dir " + data + " --replay " + (dir / "run.replay").string() +
                       " --report " + (dir / "b.json").string(),
                   dir / "b.out"),
              0)
        << Read(dir / "b.out");
    EXPECT_EQ(Report(dir / "b.json"), recorded);
    std::map<fs::path, std::string> after;
    for (const auto& f : fs::directory_iterator(data)) after[f.path()] = Read(f.path());
    EXPECT_EQ(after, before);
}

// A run whose frames took uneven real times (as a window's do), ended on the result page and saved
// there with "Save Replay": the saved replay plays to the same report as the live session.
TEST(AppReplay, ARunSavedFromTheResultPageReplaysItsUnevenFramesToTheSameReport) {
    const platformtest::TempFolder dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << "{\"canShowHelp\": 0}\n";  // no tutorial: a quick end
    std::ofstream script(dir / "input.txt");
    std::uint32_t x = 12345;
    for (int frame = 0; frame < 920; ++frame) {  // steps of 4 to 40 ms
        x = x * 1103515245u + 12345u;
        script << frame << " step " << 0.004 + (x % 36000u) / 1e6 << '\n';
    }
    // The page is up by frame 600 and its buttons are in by 750; its "Save Replay" button is at the
    // right of the bottom row.
    script << "100 swipe left\n160 swipe up\n900 pointer down 1017 89\n902 pointer up 1017 89\n";
    script.close();
    ASSERT_EQ(Game("--scene Game_Single_New --seed 7 --frames 901 --data-dir " + data.string() +
                       " --input-script " + (dir / "input.txt").string() + " --report " +
                       (dir / "live.json").string() + " --log " + (dir / "live.log").string(),
                   dir / "live.out"),
              0)
        << Read(dir / "live.out");
    const nlohmann::json live = Report(dir / "live.json");
    ASSERT_EQ(live["scene"], "TryAgain") << live.dump();
    const fs::path saved = data / "replays" / "run-1-62m.replay";
    ASSERT_TRUE(fs::exists(saved)) << Read(dir / "live.log");
    EXPECT_NE(Read(dir / "live.log").find("Toast: Replay saved: run-1-62m.replay"),
              std::string::npos);

    ASSERT_EQ(Game("--data-dir " + data.string() + " --replay " + saved.string() + " --report " +
                       (dir / "replayed.json").string(),
                   dir / "replayed.out"),
              0)
        << Read(dir / "replayed.out");
    EXPECT_EQ(Report(dir / "replayed.json"), live);
}

// A session in a real window, whose frames take whatever time they take, recorded and replayed
// without a window: the same report, frame for frame.
TEST(AppReplay, AWindowedSessionWithRealFrameTimesReplaysHeadlessToTheSameReport) {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no display for a window";
    const platformtest::TempFolder dir;
    const fs::path data = dir / "data";
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << "{\"canShowHelp\": 0}\n";
    std::ofstream(dir / "input.txt") << "100 swipe left\n160 swipe up\n300 swipe right\n";
    ASSERT_EQ(Game("--scene Game_Single_New --seed 7 --frames 500 --data-dir " + data.string() +
                       " --input-script " + (dir / "input.txt").string() + " --record " +
                       (dir / "run.replay").string() + " --report " + (dir / "live.json").string(),
                   dir / "live.out", /*windowed=*/true),
              0)
        << Read(dir / "live.out");
    const std::string replay = Read(dir / "run.replay");
    ASSERT_NE(replay.find("# headless 0\n"), std::string::npos) << Read(dir / "live.out");
    std::istringstream lines(replay);
    std::set<std::string> steps;
    for (std::string line; std::getline(lines, line);)
        if (line.find(" step ") != std::string::npos)
            steps.insert(line.substr(line.find(" step ")));
    EXPECT_GT(steps.size(), 20u);  // real frame times: many different steps

    ASSERT_EQ(Game("--data-dir " + data.string() + " --replay " + (dir / "run.replay").string() +
                       " --report " + (dir / "replayed.json").string(),
                   dir / "replayed.out"),
              0)
        << Read(dir / "replayed.out");
    EXPECT_EQ(Report(dir / "replayed.json"), Report(dir / "live.json"));
}

// A file that is not a replay of this build, or was changed, is refused with status 2 and a
// message naming the file and the reason.
TEST(AppReplay, ForeignAndTamperedFilesAreRefusedWithAReason) {
    const platformtest::TempFolder dir;
    const std::string data = (dir / "data").string();
    ASSERT_EQ(Game("--scene Game_Single_New --seed 2 --frames 30 --data-dir " + data +
                       " --record " + (dir / "good.replay").string(),
                   dir / "rec.out"),
              0);
    const std::string good = Read(dir / "good.replay");
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string t = good;
        const auto at = t.find(from);
        if (at != std::string::npos) t.replace(at, from.size(), to);
        return t;
    };
    const std::pair<std::string, std::string> cases[] = {
        {replaced("# seed 2", "# seed 3"), "has been changed since it was recorded"},
        {replaced("# version ", "# version 9"), "has been changed since it was recorded"},
        {good.substr(0, good.size() - 20), "has been changed since it was recorded"},
        {good.substr(0, good.size() / 2), "no checksum"},
        {"{\"not\": \"a replay\"}", "is not a Lane Rush replay"},
        {std::string(4096, '\0'), "is not a Lane Rush replay"},
    };
    for (const auto& [text, reason] : cases) {
        SCOPED_TRACE(reason);
        std::ofstream(dir / "bad.replay", std::ios::binary | std::ios::trunc) << text;
        EXPECT_EQ(Game("--data-dir " + data + " --replay " + (dir / "bad.replay").string(),
                       dir / "bad.out"),
                  2);
        const std::string out = Read(dir / "bad.out");
        EXPECT_NE(out.find("bad.replay cannot be played"), std::string::npos) << out;
        EXPECT_NE(out.find(reason), std::string::npos) << out;
    }
}

}  // namespace
