/*
 * Loads settings from JSON text or files and reads them through typed getters that take a default.
 * Two kinds of failure are kept apart. A document that cannot be used as a whole yields no
 * settings and a reason in the error string, while a single value of the wrong type yields the
 * caller's default and a logged warning.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "platform/Settings.h"
#include "tests/platform/TempFolder.h"

namespace {

using platform::Settings;

TEST(PlatformSettings, ValuesFromTheFileOverrideTheDefaultsAtTheirPlaceOfUse) {
    platformtest::TempFolder dir;
    // The stream is a temporary that is closed at the end of this statement, so the whole text is
    // on disk before LoadFile reads it.
    std::ofstream(dir / "config.json") << R"({
        "database.url": "http://127.0.0.1:9000",
        "database.port": 9000,
        "ads.interval": 2.5,
        "ads.enabled": false,
        "promo.links": ["https://a.example", "https://b.example"]
    })";
    std::string error;
    const auto settings = Settings::LoadFile(dir / "config.json", error);
    ASSERT_TRUE(settings) << error;
    EXPECT_EQ(settings->GetString("database.url", "x"), "http://127.0.0.1:9000");
    EXPECT_EQ(settings->GetInt("database.port", 1), 9000);
    EXPECT_DOUBLE_EQ(settings->GetDouble("ads.interval", 0), 2.5);
    // A whole number in the file may be read as a double too.
    EXPECT_DOUBLE_EQ(settings->GetDouble("database.port", 0), 9000.0);
    EXPECT_FALSE(settings->GetBool("ads.enabled", true));
    EXPECT_EQ(settings->GetStringList("promo.links", {}),
              (std::vector<std::string>{"https://a.example", "https://b.example"}));
    EXPECT_EQ(settings->GetString("absent", "default"), "default");
    EXPECT_FALSE(settings->Has("absent"));
}

TEST(PlatformSettings, AValueOfTheWrongKindFallsBackToTheDefaultWithAWarning) {
    std::string error;
    // 5000000000 is a valid JSON number but exceeds 2147483647, the largest 32-bit int, so GetInt
    // must fall back to 7 instead of cutting it down.
    const auto settings = Settings::FromText(
        R"({"n": "12", "s": 12, "b": 1, "big": 5000000000, "list": ["a", 2]})", error);
    ASSERT_TRUE(settings) << error;
    // Capturing starts after parsing, so the warnings found below come from the getters.
    engine::ScopedMemoryLog log;
    EXPECT_EQ(settings->GetInt("n", 4), 4);
    EXPECT_EQ(settings->GetString("s", "d"), "d");
    EXPECT_TRUE(settings->GetBool("b", true));
    EXPECT_EQ(settings->GetInt("big", 7), 7);
    // One element of the wrong type rejects the whole list: the result is the default, not the
    // shorter list with "a".
    EXPECT_EQ(settings->GetStringList("list", {"x"}), std::vector<std::string>{"x"});
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "\"n\" has the wrong type"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "\"big\""));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "\"list\" must be a list of strings"));
}

TEST(PlatformSettings, AnUnusableConfigFileIsAnErrorWithItsReason) {
    platformtest::TempFolder dir;
    std::ofstream(dir / "broken.json") << "{ \"a\": ";
    std::ofstream(dir / "array.json") << "[1]";
    std::string error;
    EXPECT_FALSE(Settings::LoadFile(dir / "absent.json", error));
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_FALSE(Settings::LoadFile(dir / "broken.json", error));
    EXPECT_NE(error.find("not valid JSON"), std::string::npos) << error;
    EXPECT_FALSE(Settings::LoadFile(dir / "array.json", error));
    EXPECT_NE(error.find("not a JSON object"), std::string::npos) << error;
    // A folder does exist, so it needs a reason of its own, different from that of an absent file.
    EXPECT_FALSE(Settings::LoadFile(dir.path(), error));
    EXPECT_NE(error.find("it is a folder"), std::string::npos) << error;
}

// A config is refused by its size before it is parsed: a parsed document takes several times the
// memory of its text.
TEST(PlatformSettings, AConfigFileLargerThanTheCapIsRefusedUnparsed) {
    platformtest::TempFolder dir;
    const auto file = dir / "huge.json";
    {
        std::ofstream out(file);
        // The padding alone fills the cap and the JSON around it goes past it. The text is valid
        // JSON, so its size is the only ground for refusing it.
        out << "{\"pad\": \"" << std::string(Settings::kMaxFileBytes, 'x') << "\"}";
    }
    std::string error;
    EXPECT_FALSE(Settings::LoadFile(file, error));
    EXPECT_NE(error.find("larger than the limit"), std::string::npos) << error;
    // This device reports no size and never ends, so the cap has to hold for the bytes actually
    // read; trusting the reported size would read forever.
    EXPECT_FALSE(Settings::LoadFile("/dev/zero", error));
    EXPECT_NE(error.find("larger than the limit"), std::string::npos) << error;
}

}  // namespace
