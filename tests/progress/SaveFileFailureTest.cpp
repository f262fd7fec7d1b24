// The save file when the disk or the file works against it: writes that fail, a file the game may
// not read, a hand-edited `password` member.
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <filesystem>
#include <fstream>

#include "platform/FileIO.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"
#include "tests/platform/Unprivileged.h"
#include "tests/progress/ProgressTestSupport.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class SaveFileFailureTest : public progresstest::ProgressFixture {
  protected:
    fs::path file() const { return folder() / "SaveFile.json"; }
    std::string fileText() const { return platform::ReadWholeFile(file()).value_or("<none>"); }
    void restartAndLoad() {
        SaveData::Instance() = SaveData{};
        SaveLoadManager::ResetClassState();
        log->Clear();
        SaveLoadManager::LoadGame();
    }
};

// The game writes `password` empty and never reads it, but the check covers it as the file holds
// it: an edit fails like an edit of any other member.
TEST_F(SaveFileFailureTest, AHandEditedPasswordFailsTheCheck) {
    struct Case {
        const char* what;
        Json value;  // null here: the member removed
        bool passes;
    };
    const std::vector<Case> cases = {
        {"a password written in", "hunter2", false},
        {"a number", 5, false},
        {"an object", Json::object({{"a", 1}}), false},
        {"left empty", "", true},
        {"null", Json(), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SaveData::Instance().UserCoins = 52;
        SaveLoadManager::SaveGame();
        Json edited = Json::parse(fileText());
        edited["password"] = c.value;
        std::ofstream(file(), std::ios::trunc) << edited.dump(4);
        restartAndLoad();
        EXPECT_EQ(log->Contains(engine::LogLevel::Warning, "Changes Detected"), !c.passes);
        EXPECT_EQ(SaveData::Instance().UserCoins, c.passes ? 52 : 0);
        EXPECT_EQ(SaveData::Instance().password, "");  // never read back
    }
    SaveLoadManager::SaveGame();
    Json removed = Json::parse(fileText());
    removed.erase("password");
    std::ofstream(file(), std::ios::trunc) << removed.dump(4);
    restartAndLoad();
    EXPECT_FALSE(log->Contains("Changes Detected"));
}

// A folder that is not there stands for a read-only or full disk: nothing is claimed that did not
// happen, the record stays in memory, and a retry writes it once the disk takes it.
TEST_F(SaveFileFailureTest, AFailedWriteIsReportedAndRetriedNotClaimed) {
    fs::remove_all(folder());
    SaveData::Instance().UserCoins = 52;
    SaveLoadManager::LoadGame();
    EXPECT_FALSE(log->Contains("New Save Game File Created"));
    EXPECT_FALSE(log->Contains("Successful"));
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Saving Contents failed"));
    EXPECT_TRUE(SaveLoadManager::savePending());
    EXPECT_EQ(SaveData::Instance().UserCoins, 52);

    // Retries while the disk still refuses are not logged again.
    const auto logged = log->lines().size();
    EXPECT_FALSE(SaveLoadManager::RetryPendingSave());
    EXPECT_EQ(log->lines().size(), logged);

    fs::create_directories(folder());
    EXPECT_TRUE(SaveLoadManager::RetryPendingSave());
    EXPECT_FALSE(SaveLoadManager::savePending());
    EXPECT_TRUE(SaveLoadManager::lastSaveError().empty());
    restartAndLoad();
    EXPECT_FALSE(log->Contains("Changes Detected"));
    EXPECT_EQ(SaveData::Instance().UserCoins, 52);
}

// A file-size limit stands for a full disk: the old file stays whole and no temporary file stays.
TEST_F(SaveFileFailureTest, AFullDiskNeverLeavesATornOrEmptyFile) {
    SaveData::Instance().UserCoins = 52;
    SaveLoadManager::SaveGame();
    const std::string old = fileText();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        SaveData::Instance().avatarPicPath = std::string(100000, 'A');
        SaveLoadManager::SaveGame();
        ::_exit(SaveLoadManager::savePending() ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status)) << "killed by signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the failed save was not pending";
    EXPECT_EQ(fileText(), old);
    EXPECT_FALSE(fs::exists(platform::TemporaryPathFor(file())));
}

// Cannot-read is not damaged: the file with its 52 coins is left exactly as it is, and no save of
// this run writes over it.
TEST_F(SaveFileFailureTest, AFileThatCannotBeReadIsLeftAloneAndNotWrittenOver) {
    SaveData::Instance().UserCoins = 52;
    SaveLoadManager::SaveGame();
    const std::string old = fileText();
    platformtest::OpenToEveryone(folder());
    fs::permissions(file(), fs::perms::owner_write);
    const std::string answer = platformtest::AsUnprivileged([&] {
        restartAndLoad();
        std::string seen =
            log->Contains(engine::LogLevel::Error, "cannot be read") ? "reported" : "silent";
        if (log->Contains("Changes Detected")) seen += " reset";
        SaveData::Instance().UserCoins = 1;
        SaveLoadManager::SaveGame();
        seen += SaveLoadManager::savePending() ? " pending" : " saved";
        return seen;
    });
    EXPECT_EQ(answer, "reported pending");
    fs::permissions(file(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(fileText(), old);
}

}  // namespace
