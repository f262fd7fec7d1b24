/*
 * Exercises setting a damaged file aside under a numbered name, by moving it or by writing a copy.
 * Both ways draw on one number sequence, found from the names already in the folder, and old
 * entries are pruned so that five remain. Each test builds its own folder, so numbers from one
 * test do not reach another.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/FileBackup.h"
#include "platform/FileIO.h"
#include "tests/platform/TempFolder.h"

namespace {

using platform::KeepAsideByMove;
using platform::KeepAsideCopy;
using platform::KeptAsideFiles;
using platformtest::TempFolder;

std::vector<std::string> Names(const std::vector<std::filesystem::path>& paths) {
    std::vector<std::string> names;
    for (const auto& p : paths) names.push_back(p.filename().string());
    return names;
}

TEST(PlatformFileBackup, EachDamageGetsTheNextNumberAndOnlyTheNewestFewStay) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    // Names that only look alike are neither counted nor removed.
    for (const char* other : {"prefs.json.damaged", "prefs.json.damaged.x", "other.json.damaged.9"})
        std::ofstream(dir / other) << "keep me";
    for (int damage = 1; damage <= 7; ++damage) {
        // After an even round the copy has left the file in place, and this write truncates it;
        // after an odd round the move took it away and it is created anew.
        std::ofstream(file) << "damage " << damage;
        // The copy is handed the text to keep, while the move takes the file itself.
        const auto kept = damage % 2
                              ? KeepAsideByMove(file, ".damaged")
                              : KeepAsideCopy(file, ".damaged", "damage " + std::to_string(damage));
        ASSERT_TRUE(kept.ok) << kept.error;
        EXPECT_EQ(kept.path.filename(), "prefs.json.damaged." + std::to_string(damage));
        EXPECT_EQ(std::filesystem::exists(file), damage % 2 == 0);  // a copy leaves the file
    }
    const auto kept = KeptAsideFiles(file, ".damaged");
    // Seven numbers were given and five files stay, so 1 and 2 are gone; the list runs from the
    // lowest number to the highest.
    EXPECT_EQ(Names(kept), (std::vector<std::string>{"prefs.json.damaged.3", "prefs.json.damaged.4",
                                                     "prefs.json.damaged.5", "prefs.json.damaged.6",
                                                     "prefs.json.damaged.7"}));
    for (int damage = 3; damage <= 7; ++damage)
        EXPECT_EQ(platform::ReadWholeFile(dir / ("prefs.json.damaged." + std::to_string(damage))),
                  "damage " + std::to_string(damage));
    for (const char* other : {"prefs.json.damaged", "prefs.json.damaged.x", "other.json.damaged.9"})
        EXPECT_EQ(platform::ReadWholeFile(dir / other), "keep me") << other;
}

TEST(PlatformFileBackup, NumbersGoOnAfterTheHighestEvenWithGaps) {
    TempFolder dir;
    const auto file = dir / "SaveFile.json";
    std::ofstream(dir / "SaveFile.json.unusable.12") << "old";
    std::ofstream(file) << "new";
    // The next number is the highest found plus one, 12 + 1 = 13; the free numbers 1 to 11 are not
    // filled, so a higher number means a later damage.
    const auto kept = KeepAsideByMove(file, ".unusable");
    ASSERT_TRUE(kept.ok) << kept.error;
    EXPECT_EQ(kept.path.filename(), "SaveFile.json.unusable.13");
    EXPECT_EQ(platform::ReadWholeFile(dir / "SaveFile.json.unusable.12"), "old");
}

TEST(PlatformFileBackup, AFailedMoveSaysWhy) {
    TempFolder dir;
    // A source that does not exist is reported through ok and error in the result, not by an
    // exception.
    const auto kept = KeepAsideByMove(dir / "absent.json", ".damaged");
    EXPECT_FALSE(kept.ok);
    EXPECT_FALSE(kept.error.empty());
}

}  // namespace
