/*
 * Tests how the data, config and cache folders are chosen from a flag and four environment
 * strings, and how the data folder is then made on disk. The choosing tests hand in the
 * environment as a plain struct, with paths that need not exist; the creating tests work inside a
 * temporary folder. An absolute XDG path wins over the home folder, and with neither the answer is
 * empty.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/DataFolder.h"
#include "tests/platform/TempFolder.h"

namespace {

using platform::EnvironmentPaths;
using platform::ResolveDataFolder;

TEST(PlatformDataFolder, TheFlagThenXdgThenHomeDecideTheFolder) {
    struct Case {
        const char* what;
        std::string flag;
        EnvironmentPaths env;
        std::optional<std::string> expected;
    };
    // The strings of EnvironmentPaths are, in order, the XDG data folder, the home folder, the XDG
    // config folder and the XDG cache folder. A flag is taken as it stands, while the other
    // sources get lanerush appended.
    const std::vector<Case> cases = {
        {"flag wins", "/tmp/mine", {"/xdg", "/home/p", "", ""}, "/tmp/mine"},
        {"relative flag kept as given", "data", {"/xdg", "/home/p", "", ""}, "data"},
        {"xdg", "", {"/xdg", "/home/p", "", ""}, "/xdg/lanerush"},
        {"relative xdg is ignored",
         "",
         {"xdg", "/home/p", "", ""},
         "/home/p/.local/share/lanerush"},
        {"no xdg", "", {"", "/home/p", "", ""}, "/home/p/.local/share/lanerush"},
        {"nothing to go on", "", {"", "", "", ""}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto folder = ResolveDataFolder(c.flag, c.env);
        // Both sides must agree on having a value before *c.expected is read, since reading an
        // empty optional is undefined.
        ASSERT_EQ(folder.has_value(), c.expected.has_value());
        if (folder) {
            EXPECT_EQ(folder->string(), *c.expected);
        }
    }
}

TEST(PlatformDataFolder, TheConfigFileComesFromXdgThenHome) {
    struct Case {
        const char* what;
        EnvironmentPaths env;
        std::optional<std::string> expected;
    };
    // The rows with /xdg set show that the data folder has no say in where the config file goes.
    const std::vector<Case> cases = {
        {"xdg", {"", "/home/p", "/cfg", ""}, "/cfg/lanerush/config.json"},
        {"relative xdg is ignored",
         {"", "/home/p", "cfg", ""},
         "/home/p/.config/lanerush/config.json"},
        {"no xdg", {"/xdg", "/home/p", "", ""}, "/home/p/.config/lanerush/config.json"},
        {"nothing to go on", {"/xdg", "", "", ""}, std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const auto file = platform::ResolveConfigFile(c.env);
        ASSERT_EQ(file.has_value(), c.expected.has_value());
        if (file) {
            EXPECT_EQ(file->string(), *c.expected);
        }
    }
}

TEST(PlatformDataFolder, TheCacheFolderComesFromXdgThenHome) {
    // The same struct loses one source at a time: first an absolute cache path, then a relative
    // one that is passed over, then no home either.
    EnvironmentPaths env{"", "/home/p", "", "/cache"};
    EXPECT_EQ(platform::ResolveCacheFolder(env)->string(), "/cache/lanerush");
    env.xdgCacheHome = "relative";
    EXPECT_EQ(platform::ResolveCacheFolder(env)->string(), "/home/p/.cache/lanerush");
    env.home.clear();
    EXPECT_FALSE(platform::ResolveCacheFolder(env).has_value());
}

TEST(PlatformDataFolder, CreatesNestedFoldersPrivatelyAndRefusesAFileInTheWay) {
    platformtest::TempFolder dir;
    std::string error;
    const auto folder = dir / "a" / "b" / "lanerush";
    ASSERT_TRUE(platform::CreateDataFolder(folder, error)) << error;
    struct stat info {};
    ASSERT_EQ(::stat(folder.c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions: all rights for the owner, none
    // for anyone else.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(platform::CreateDataFolder(folder, error));  // already there

    // The file blocks creation both as the target itself and as a parent of the target.
    std::ofstream(dir / "file") << "x";
    EXPECT_FALSE(platform::CreateDataFolder(dir / "file", error));
    EXPECT_NE(error.find("cannot create data folder"), std::string::npos) << error;
    EXPECT_FALSE(platform::CreateDataFolder(dir / "file" / "below", error));
}

// "--data-dir saves": a bare name, relative to the current folder, with no parent to make.
TEST(PlatformDataFolder, CreatesABareRelativeName) {
    platformtest::TempFolder dir;
    const auto previous = std::filesystem::current_path();
    // The current folder is shared by the whole process, so it is put back before the result is
    // checked and later tests do not run inside this one.
    std::filesystem::current_path(dir.path());
    std::string error;
    const bool created = platform::CreateDataFolder("saves", error);
    std::filesystem::current_path(previous);
    EXPECT_TRUE(created) << error;
    EXPECT_TRUE(std::filesystem::is_directory(dir / "saves"));
}

}  // namespace
