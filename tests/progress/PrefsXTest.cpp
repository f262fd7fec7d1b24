/*
 * Pins how int arrays, booleans and the mute text are kept in the preference store and what
 * reading gives back when a value is absent or malformed. Arrays travel as Base64 text around a
 * tagged byte block, booleans as the integers 1 and 0, and the mute setting as a word. The tests
 * write through one layer and read through the one below it, so a change to the stored form shows
 * up even if writer and reader still agree.
 */
#include <gtest/gtest.h>

#include <limits>

#include "platform/Crypto.h"
#include "platform/PlayerPrefs.h"
#include "progress/BoolText.h"
#include "progress/GameEnums.h"
#include "progress/PrefsX.h"
#include "tests/progress/ProgressTestSupport.h"

namespace {

using platform::PlayerPrefs;
using progress::BoolText;
using Bytes = std::vector<std::uint8_t>;

class PrefsXTest : public progresstest::ProgressFixture {};

// Undoes only the Base64 step. Text that does not decode gives the lone byte 0xEE, which matches
// none of the expected blocks, so the comparison fails.
Bytes BlockOf(const std::vector<int>& array) {
    return platform::Base64Decode(PrefsX::EncodeIntArray(array)).value_or(Bytes{0xEE});
}

TEST_F(PrefsXTest, ArraysAreStoredByteForByteInTheFixedLayout) {
    // The first byte is the kind, 1 for int, and each element follows as four bytes, lowest first:
    // three elements take 1 + 3 * 4 = 13 bytes. An empty array is the kind byte alone.
    EXPECT_EQ(BlockOf({1, 0, 0}), (Bytes{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(BlockOf({}), Bytes{1});
    EXPECT_EQ(PrefsX::EncodeIntArray(std::vector<int>{}), "AQ==");
    EXPECT_EQ(BlockOf({-1}), (Bytes{1, 0xFF, 0xFF, 0xFF, 0xFF}));
    EXPECT_EQ(BlockOf({0x12345678, std::numeric_limits<int>::min()}),
              (Bytes{1, 0x78, 0x56, 0x34, 0x12, 0x00, 0x00, 0x00, 0x80}));
    // The same text the layout gives on any host: 01 | 01 00 00 00 | 02 00 00 00.
    EXPECT_EQ(PrefsX::EncodeIntArray(std::vector<int>{1, 2}), "AQEAAAACAAAA");
}

TEST_F(PrefsXTest, ArraysReadBackUnchangedThroughTheStore) {
    const std::vector<std::vector<int>> arrays = {
        {},
        {1, 0, 0},
        {-1, -2, 3},
        {std::numeric_limits<int>::min(), std::numeric_limits<int>::max()}};
    // The arrays share one key, so each write replaces the last and the saved file ends up with
    // arrays.back().
    for (const auto& array : arrays) {
        ASSERT_TRUE(PrefsX::SetIntArray(GameEnums::missionStars, array));
        EXPECT_EQ(PrefsX::GetIntArray(GameEnums::missionStars), array);
    }
    // For the empty array the result alone could not tell a good read from a corrupt one; the
    // absence of an error does.
    EXPECT_FALSE(log->Contains(engine::LogLevel::Error, "Corrupt"));
    ASSERT_TRUE(store().Save());
    EXPECT_EQ(platform::PreferenceStore(folder() / "prefs.json").GetString("ratings"),
              PrefsX::EncodeIntArray(arrays.back()));
}

TEST_F(PrefsXTest, MalformedArraysAreReportedAndReadAsEmpty) {
    struct Case {
        const char* what;
        std::string stored;
        std::string message;
    };
    // Two failures are told apart. A block of the wrong shape is corrupt: 6 bytes leave 5 after
    // the kind, not a multiple of four, and "AQ" lacks the padding of the valid "AQ==". A block
    // that decodes but starts with another kind, such as 0 for floats, is reported as the wrong
    // type.
    const std::vector<Case> cases = {
        {"6-byte block", platform::Base64Encode(Bytes{1, 1, 0, 0, 0, 0}),
         "Corrupt preference file for locksStatus"},
        {"empty block", "", "Corrupt preference file for locksStatus"},
        {"not Base64", "%%% not base64 %%%", "Corrupt preference file for locksStatus"},
        {"Base64 without fill", "AQ", "Corrupt preference file for locksStatus"},
        {"float array", platform::Base64Encode(Bytes{0, 0, 0, 0x80, 0x3F}),
         "locksStatus is not a Int32 array"},
        {"unknown kind", platform::Base64Encode(Bytes{9}), "locksStatus is not a Int32 array"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log->Clear();
        PlayerPrefs::SetString(GameEnums::charsLockStatus, c.stored);
        EXPECT_TRUE(PrefsX::GetIntArray(GameEnums::charsLockStatus).empty());
        // The default value and size apply to a missing key only; a damaged value does not turn
        // into eleven zeros.
        EXPECT_TRUE(PrefsX::GetIntArray(GameEnums::charsLockStatus, 0, 11).empty());
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, c.message));
        // The stored value stays until the next write.
        EXPECT_EQ(PlayerPrefs::GetString(GameEnums::charsLockStatus), c.stored);
    }
}

TEST_F(PrefsXTest, DefaultsOfAnAbsentArrayAreNotStored) {
    EXPECT_EQ(PrefsX::GetIntArray(GameEnums::charsLockStatus, 0, 11), std::vector<int>(11, 0));
    // The default value comes before the size: 5, 2 means two fives.
    EXPECT_EQ(PrefsX::GetIntArray(GameEnums::charsLockStatus, 5, 2), (std::vector<int>{5, 5}));
    EXPECT_TRUE(PrefsX::GetIntArray(GameEnums::charsLockStatus, 1, -3).empty());
    EXPECT_FALSE(PlayerPrefs::HasKey(GameEnums::charsLockStatus));
    EXPECT_TRUE(PrefsX::GetIntArray(GameEnums::charsLockStatus).empty());
    // Reading defaults must not mark the store as changed.
    EXPECT_FALSE(store().hasUnsavedChanges());

    // Once stored, the stored array wins over the default size.
    PrefsX::SetIntArray(GameEnums::charsLockStatus, std::vector<int>{1, 1});
    EXPECT_EQ(PrefsX::GetIntArray(GameEnums::charsLockStatus, 0, 11), (std::vector<int>{1, 1}));
}

TEST_F(PrefsXTest, IndexingPastTheEndOfAShortArrayYieldsTheFallback) {
    const std::vector<int> stars = {3, 1};
    EXPECT_EQ(PrefsX::ElementOr(stars, 1, 0), 1);
    // Index 2 equals the size, the first position outside the array.
    EXPECT_EQ(PrefsX::ElementOr(stars, 2, 0), 0);
    EXPECT_EQ(PrefsX::ElementOr({}, 0, -1), -1);
}

TEST_F(PrefsXTest, BooleansAreTrueOnlyForTheStoredOne) {
    EXPECT_FALSE(PrefsX::GetBool(GameEnums::canShowHelp));  // absent
    EXPECT_TRUE(PrefsX::SetBool(GameEnums::canShowHelp, true));
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::canShowHelp), 1);
    EXPECT_TRUE(PrefsX::GetBool(GameEnums::canShowHelp));
    PrefsX::SetBool(GameEnums::canShowHelp, false);
    // The default of -1 proves that 0 was really stored and the key is not just absent.
    EXPECT_EQ(PlayerPrefs::GetInt(GameEnums::canShowHelp, -1), 0);
    // 256 + 1 has a low byte of 1, so a read narrowed to one byte would wrongly take it as true.
    for (const int stored : {0, 2, -1, 256 + 1}) {
        SCOPED_TRACE(stored);
        PlayerPrefs::SetInt(GameEnums::canShowHelp, stored);
        EXPECT_FALSE(PrefsX::GetBool(GameEnums::canShowHelp));
    }
    // The type counts as well: the text "1" is not the integer 1.
    PlayerPrefs::SetString(GameEnums::canShowHelp, "1");
    EXPECT_FALSE(PrefsX::GetBool(GameEnums::canShowHelp));
}

TEST_F(PrefsXTest, TheMuteTextIsReadRegardlessOfLetterCase) {
    EXPECT_FALSE(BoolText::ReadStored(GameEnums::isMuted, "false"));  // absent: the default text
    BoolText::WriteStored(GameEnums::isMuted, true);
    EXPECT_EQ(PlayerPrefs::GetString(GameEnums::isMuted), "True");
    EXPECT_TRUE(BoolText::ReadStored(GameEnums::isMuted, "false"));
    BoolText::WriteStored(GameEnums::isMuted, false);
    EXPECT_EQ(PlayerPrefs::GetString(GameEnums::isMuted), "False");
    // Spaces around the word are ignored too, as " tRuE " shows.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"true", true}, {"TRUE", true}, {" tRuE ", true}, {"false", false}, {"FALSE", false}};
    for (const auto& [text, muted] : cases) {
        SCOPED_TRACE(text);
        PlayerPrefs::SetString(GameEnums::isMuted, text);
        EXPECT_EQ(BoolText::ReadStored(GameEnums::isMuted, "false"), muted);
    }
    log->Clear();
    // Unlike GetBool, this reader knows words only, so "1" is not true here and leaves a warning.
    PlayerPrefs::SetString(GameEnums::isMuted, "1");
    EXPECT_FALSE(BoolText::ReadStored(GameEnums::isMuted, "false"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "isMuted is not True or False"));
}

// These two look like typos but are the stored key names; "correcting" them would orphan every
// player's saved best distance and umbrella count.
TEST(ProgressKeyNames, KeepTheirStoredSpellings) {
    EXPECT_EQ(GameEnums::Distance, "Distanceata");
    EXPECT_EQ(GameEnums::Umbrells, "umbrellas");
}

}  // namespace
