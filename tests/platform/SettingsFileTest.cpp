// A change made in the game goes into the settings file: the key set, everything else kept in its
// order; a missing file (and folder) is made; a file that is not a settings object is left as it
// is.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/SettingsFile.h"
#include "tests/platform/TempFolder.h"

namespace {

std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

TEST(SettingsFile, StoresOneKeyKeepingTheRestAndRefusesAFileThatIsNotSettings) {
    const platformtest::TempFolder dir;
    const struct {
        const char* what;
        const char* before;  // null: no file
        bool stored;
        const char* after;
    } cases[] = {
        {"no file yet", nullptr, true, "{\n  \"accessibility.textSize\": 125\n}\n"},
        {"other keys kept in order", "{\"window.fullscreen\": true, \"a\": 1}", true,
         "{\n  \"window.fullscreen\": true,\n  \"a\": 1,\n  \"accessibility.textSize\": 125\n}\n"},
        {"the key replaced", "{\"accessibility.textSize\": 150, \"b\": \"x\"}", true,
         "{\n  \"accessibility.textSize\": 125,\n  \"b\": \"x\"\n}\n"},
        {"a typo", "{\"a\": 1,,}", false, "{\"a\": 1,,}"},
        {"not an object", "[1, 2]", false, "[1, 2]"},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = dir / ("sub" + std::to_string(n++)) / "config.json";
        if (c.before) {
            std::filesystem::create_directories(file.parent_path());
            std::ofstream(file, std::ios::binary) << c.before;
        }
        std::string error;
        EXPECT_EQ(platform::StoreSettingInFile(file, "accessibility.textSize", 125, error),
                  c.stored);
        EXPECT_EQ(Read(file), c.after);
        if (!c.stored) {
            EXPECT_NE(error.find("it is left as it is"), std::string::npos) << error;
        }
    }
}

}  // namespace
