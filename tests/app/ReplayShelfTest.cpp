// The result page's replay shelf: numbered files, the latest five and the best kept, nothing else
// of the folder touched.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/ReplayShelf.h"
#include "tests/platform/TempFolder.h"

namespace {

std::vector<std::string> Names(const app::ReplayShelf& shelf) {
    std::vector<std::string> out;
    for (const auto& e : shelf.entries()) out.push_back(e.file.filename().string());
    return out;
}

TEST(AppReplayShelf, KeepsTheLatestFiveAndTheLongestRunAndLeavesOtherFilesAlone) {
    const platformtest::TempFolder dir;
    const app::ReplayShelf shelf(dir / "replays");
    std::string error;
    // The second run is the longest; a later equal one does not displace it.
    const int distances[] = {40, 900, 10, 900, 20, 30, 50, 60};
    for (int d : distances) {
        const auto file = shelf.Put("replay " + std::to_string(d), d, error);
        ASSERT_TRUE(file) << error;
        if (d == 900) std::ofstream(dir / "replays" / "notes.txt") << "mine";
    }
    EXPECT_EQ(Names(shelf), (std::vector<std::string>{"run-2-900m.replay", "run-4-900m.replay",
                                                      "run-5-20m.replay", "run-6-30m.replay",
                                                      "run-7-50m.replay", "run-8-60m.replay"}));
    EXPECT_TRUE(std::filesystem::exists(dir / "replays" / "notes.txt"));
    std::ifstream best(dir / "replays" / "run-2-900m.replay");
    std::string text;
    std::getline(best, text);
    EXPECT_EQ(text, "replay 900");
}

TEST(AppReplayShelf, AFolderThatCannotBeMadeIsAnErrorNotACrash) {
    const platformtest::TempFolder dir;
    std::ofstream(dir / "file") << "x";
    const app::ReplayShelf shelf(dir / "file" / "replays");
    std::string error;
    EXPECT_FALSE(shelf.Put("replay", 5, error));
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

}  // namespace
