#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

int Game(const std::string& args, const fs::path& output) {
    const std::string cmd = (fs::path(LANERUSH_BINARY_DIR) / "lanerush").string() + " --headless " +
                            args + " > " + output.string() + " 2>&1";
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
