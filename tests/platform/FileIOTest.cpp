#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/FileIO.h"
#include "tests/platform/TempFolder.h"

namespace {

using platform::ReadWholeFile;
using platform::TemporaryPathFor;
using platform::WriteFileAtomically;
using platformtest::TempFolder;

TEST(PlatformFileIO, AtomicWriteReplacesContentAndLeavesNoTemporaryFile) {
    TempFolder dir;
    const auto file = dir / "data.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "first", error)) << error;
    ASSERT_TRUE(WriteFileAtomically(file, std::string(100000, 'x'), error)) << error;
    EXPECT_EQ(ReadWholeFile(file), std::string(100000, 'x'));
    ASSERT_TRUE(WriteFileAtomically(file, "", error)) << error;
    EXPECT_EQ(ReadWholeFile(file), "");
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(file)));
}

TEST(PlatformFileIO, StaleTemporaryFileOfAKilledWriterIsIgnoredAndOverwritten) {
    TempFolder dir;
    const auto file = dir / "data.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "old", error));
    std::ofstream(TemporaryPathFor(file)) << "half written garbage that is longer than the rest";
    EXPECT_EQ(ReadWholeFile(file), "old");
    ASSERT_TRUE(WriteFileAtomically(file, "new", error)) << error;
    EXPECT_EQ(ReadWholeFile(file), "new");
}

TEST(PlatformFileIO, FailedWriteReportsWhyAndKeepsNothingHalfDone) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "data.json", "x", error));
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(ReadWholeFile(dir / "missing" / "data.json"));

    // A folder standing where the file should go: the rename fails, the temporary file goes.
    std::filesystem::create_directory(dir / "taken");
    std::filesystem::create_directory(dir / "taken" / "child");
    error.clear();
    EXPECT_FALSE(WriteFileAtomically(dir / "taken", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(dir / "taken")));
}

}  // namespace
