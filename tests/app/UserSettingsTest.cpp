/*
 * Checks which config file the game takes its settings from, and what happens when that file is
 * missing or broken. The first test calls app::LoadUserSettings with a made-up environment, so the
 * real home folder plays no part. The second starts the executable with XDG_CONFIG_HOME set and
 * reads the chosen path from its report.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/UserSettings.h"
#include "tests/platform/TempFolder.h"

namespace {

namespace fs = std::filesystem;

// Makes the parent folders first, since an ofstream does not create them and would fail without a
// word.
void Write(const fs::path& file, const std::string& text) {
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
}

std::string Read(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Without --config the config folder's file is read when it is there and usable; a broken one is
// left as it was and the defaults are used; a broken --config file is refused.
TEST(AppUserSettings, TheConfigFolderFileOrTheFlagDecides) {
    // loads tells whether settings come back at all, readsTheFile whether they come from the file.
    // A broken folder file has the first without the second, because the defaults are used.
    struct Case {
        const char* what;
        bool viaFlag;
        const char* contents;  // null: no file at all
        bool loads;
        bool readsTheFile;
    };
    const Case cases[] = {
        {"no file: the defaults", false, nullptr, true, false},
        {"a usable file in the config folder", false, R"({"window.fullscreen": true})", true, true},
        {"a broken file in the config folder: defaults", false, "{ not json", true, false},
        {"a folder file that is not an object: defaults", false, "[1, 2]", true, false},
        {"a usable --config file", true, R"({"window.fullscreen": true})", true, true},
        {"a broken --config file is refused", true, "{ not json", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const platformtest::TempFolder dir;
        platform::EnvironmentPaths env;
        env.home = (dir / "home").string();
        env.xdgConfigHome = (dir / "config").string();
        const fs::path folderFile = dir / "config" / "lanerush" / "config.json";
        const fs::path flagFile = dir / "given.json";
        // Only one of the two files is written in each case, so the flag and the config folder are
        // tried apart.
        const fs::path& file = c.viaFlag ? flagFile : folderFile;
        if (c.contents) Write(file, c.contents);

        const auto loaded = app::LoadUserSettings(c.viaFlag ? flagFile.string() : "", env);
        ASSERT_EQ(loaded.has_value(), c.loads);
        // A refused file leaves no settings to look into; the assertion above has already checked
        // that this was expected.
        if (!loaded) continue;
        EXPECT_EQ(loaded->file, c.readsTheFile ? file.string() : "");
        // The fallback given here is false and the usable files say true, so true can come only
        // from the file.
        EXPECT_EQ(loaded->settings.GetBool("window.fullscreen", false), c.readsTheFile);
        if (c.contents) {
            EXPECT_EQ(Read(file), c.contents);  // read, never rewritten
        }
    }
}

// The real executable reads $XDG_CONFIG_HOME/lanerush/config.json and names it in its report.
TEST(AppUserSettings, TheExecutableReadsTheConfigFolder) {
    const platformtest::TempFolder dir;
    Write(dir / "config" / "lanerush" / "config.json", R"({"network.reachability": "none"})");
    const fs::path report = dir / "r.json";
    // The assignment before the command holds for this one process and replaces the value it would
    // inherit from the test.
    const std::string run = "XDG_CONFIG_HOME=" + (dir / "config").string() + " " +
                            (fs::path(LANERUSH_BINARY_DIR) / "lanerush").string() +
                            " --headless --frames 2 --data-dir " + (dir / "data").string() +
                            " --report " + report.string() + " > /dev/null 2>&1";
    ASSERT_EQ(std::system(run.c_str()), 0);
    std::ifstream in(report);
    const auto j = nlohmann::json::parse(in, nullptr, false);
    ASSERT_FALSE(j.is_discarded());
    EXPECT_EQ(j["settingsFile"], (dir / "config" / "lanerush" / "config.json").string());
}

}  // namespace
