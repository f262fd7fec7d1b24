/*
 * Tests whole-file writing and reading, largely through failures: a killed writer, a missing
 * folder, a folder in the way, a size limit and a denied read. A write goes to the path from
 * TemporaryPathFor and is then renamed over the target, so a failed write is judged by the old
 * contents and by the absence of the temporary file. The process-wide size limit is set in a
 * child, so that it does not reach the other tests.
 */
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/FileIO.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/Unprivileged.h"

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
    // The three writes grow the file and then shrink it to nothing, so leftovers of the longer
    // text would show.
    ASSERT_TRUE(WriteFileAtomically(file, std::string(100000, 'x'), error)) << error;
    EXPECT_EQ(ReadWholeFile(file), std::string(100000, 'x'));
    ASSERT_TRUE(WriteFileAtomically(file, "", error)) << error;
    // An empty file reads as empty text, which differs from the false result that a missing file
    // gives.
    EXPECT_EQ(ReadWholeFile(file), "");
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(file)));
}

TEST(PlatformFileIO, StaleTemporaryFileOfAKilledWriterIsIgnoredAndOverwritten) {
    TempFolder dir;
    const auto file = dir / "data.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "old", error));
    // Longer than "new", so a writer that reused the file without truncating it would leave a tail
    // of garbage behind.
    std::ofstream(TemporaryPathFor(file)) << "half written garbage that is longer than the rest";
    EXPECT_EQ(ReadWholeFile(file), "old");
    ASSERT_TRUE(WriteFileAtomically(file, "new", error)) << error;
    EXPECT_EQ(ReadWholeFile(file), "new");
}

TEST(PlatformFileIO, FailedWriteReportsWhyAndKeepsNothingHalfDone) {
    TempFolder dir;
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(dir / "missing" / "data.json", "x", error));
    // The message has to name the path, recognised here by its absent folder.
    EXPECT_NE(error.find("missing"), std::string::npos) << error;
    EXPECT_FALSE(ReadWholeFile(dir / "missing" / "data.json"));

    // A folder standing where the file should go: the rename fails, the temporary file goes.
    std::filesystem::create_directory(dir / "taken");
    std::filesystem::create_directory(dir / "taken" / "child");
    // The first failure left its message here; without clearing it the check below would pass on
    // the old text.
    error.clear();
    EXPECT_FALSE(WriteFileAtomically(dir / "taken", "x", error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(dir / "taken")));
}

}  // namespace

namespace {

using platform::ReadFileBounded;
using platform::ReadStatus;

TEST(PlatformFileIO, BoundedReadTellsWhyAFileCannotBeRead) {
    TempFolder dir;
    std::ofstream(dir / "small") << "12345";
    std::ofstream(dir / "large") << std::string(2000, 'x');
    std::filesystem::create_directory(dir / "folder");
    struct Case {
        std::filesystem::path path;
        ReadStatus status;
        // Part of the expected message. An empty string is found in any text, so the rows that
        // succeed put no demand on it.
        const char* why;
    };
    const std::vector<Case> cases = {
        {dir / "small", ReadStatus::Ok, ""},
        {dir / "absent", ReadStatus::Missing, "no such file"},
        {dir / "folder", ReadStatus::NotAFile, "it is a folder"},
        {dir / "large", ReadStatus::TooLarge, "larger than the limit of 1000 bytes"},
        // A device has no size up front: the read stops one chunk past the limit.
        {"/dev/zero", ReadStatus::TooLarge, "larger than the limit"},
        {"/dev/null", ReadStatus::Ok, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path.string());
        const auto read = ReadFileBounded(c.path, 1000);
        EXPECT_EQ(read.status, c.status);
        EXPECT_NE(read.error.find(c.why), std::string::npos) << read.error;
        if (read.ok()) {
            EXPECT_EQ(read.contents, c.path.filename() == "small" ? "12345" : "");
        } else {
            EXPECT_NE(read.error.find(c.path.string()), std::string::npos);
        }
    }
}

TEST(PlatformFileIO, AFileWithoutReadPermissionIsNoAccessNotDamage) {
    TempFolder dir;
    platformtest::OpenToEveryone(dir.path());
    const auto file = dir / "locked";
    std::ofstream(file) << "secret";
    // Root may read a file whatever its permission bits say, so the read is made through
    // AsUnprivileged and its outcome comes back as text.
    std::filesystem::permissions(file, std::filesystem::perms::none);
    const std::string answer = platformtest::AsUnprivileged([&] {
        const auto read = ReadFileBounded(file, 1000);
        return std::to_string(static_cast<int>(read.status)) + " " + read.error;
    });
    // The answer starts with the status number and a space; comparing two characters relies on
    // that number having one digit.
    EXPECT_EQ(answer.substr(0, 2), std::to_string(static_cast<int>(ReadStatus::NoAccess)) + " ")
        << answer;
    EXPECT_NE(answer.find("Permission denied"), std::string::npos) << answer;
}

// A write past the file-size limit (ulimit -f) fails like a full disk once SIGXFSZ is ignored, as
// the game does: the old file stays whole and no temporary file is left behind.
TEST(PlatformFileIO, AWritePastTheFileSizeLimitFailsAndKeepsTheOldFile) {
    TempFolder dir;
    const auto file = dir / "data.json";
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(file, "old contents", error)) << error;
    // The limit holds for a whole process, and a lowered hard limit cannot be raised again without
    // privilege, so a child takes it and the test process stays as it was.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        std::string why;
        // 10000 bytes against a limit of 4096 make the write fail partway. The child reports by
        // its exit code, and _exit ends it without running destructors or the rest of the test
        // run.
        const bool written = WriteFileAtomically(file, std::string(10000, 'n'), why);
        ::_exit(!written && why.find("File too large") != std::string::npos ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // If SIGXFSZ were not ignored, the child would die by that signal and have no exit code to
    // look at.
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_EQ(ReadWholeFile(file), "old contents");
    EXPECT_FALSE(std::filesystem::exists(TemporaryPathFor(file)));
}

}  // namespace
