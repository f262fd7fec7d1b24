/*
 * Tests the JSON file behind the preferences through its whole life: loading, typed reads, saving,
 * closing and recovery. A store loads its file when constructed and writes unsaved changes when
 * destroyed, so many tests open a second store on the same path to see what reached the disk.
 * Three bad outcomes of loading must stay apart: contents that are no store are set aside whole, a
 * single bad entry is dropped with the old file kept, and a file that cannot be read blocks
 * saving. The last test kills a writing process to show that a save is all or nothing.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <limits>
#include <thread>

#include "engine/core/Log.h"
#include "platform/FileBackup.h"
#include "platform/FileIO.h"
#include "platform/PreferenceStore.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/Unprivileged.h"

namespace {

using platform::PreferenceStore;
using platformtest::TempFolder;

// Lists what was set aside for this file, lowest number first; the tests expect the suffix to give
// names such as prefs.json.damaged.1.
std::vector<std::filesystem::path> KeptAside(const std::filesystem::path& file) {
    return platform::KeptAsideFiles(file, PreferenceStore::kDamagedSuffix);
}

TEST(PlatformPreferenceStore, ValuesSurviveARestart) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    {
        // The block ends this store's life before the next one opens the file, so the values below
        // can only come from disk.
        PreferenceStore store(file);
        store.SetInt("CoinsEarned", 250);
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetString("isMuted", "True");
        // A non-ASCII letter, quotes and a line break have to survive the escaping in JSON.
        store.SetString("name", "Zoë \"quoted\" \n line");
        store.SetString("empty", "");
        ASSERT_TRUE(store.Save());
    }
    PreferenceStore store(file);
    EXPECT_EQ(store.GetInt("CoinsEarned"), 250);
    EXPECT_EQ(store.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetString("isMuted"), "True");
    EXPECT_EQ(store.GetString("name"), "Zoë \"quoted\" \n line");
    EXPECT_TRUE(store.HasKey("empty"));
    // A stored empty string is a value, so the fallback is not used.
    EXPECT_EQ(store.GetString("empty", "fallback"), "");
    EXPECT_FALSE(store.hasUnsavedChanges());
}

TEST(PlatformPreferenceStore, AbsentKeysAndTheOtherKindReadAsTheDefault) {
    TempFolder dir;
    PreferenceStore store(dir / "prefs.json");
    EXPECT_EQ(store.GetInt("missing"), 0);
    EXPECT_EQ(store.GetInt("missing", -1), -1);
    EXPECT_EQ(store.GetString("missing"), "");
    EXPECT_EQ(store.GetString("missing", "false"), "false");
    EXPECT_FALSE(store.HasKey("missing"));

    store.SetString("k", "text");
    // A read of the wrong kind does not convert the text; it answers as if the key were absent.
    EXPECT_EQ(store.GetInt("k", 7), 7);
    store.SetInt("k", 3);  // a write of the other kind replaces the value
    EXPECT_EQ(store.GetInt("k"), 3);
    EXPECT_EQ(store.GetString("k", "d"), "d");
    store.DeleteKey("k");
    EXPECT_FALSE(store.HasKey("k"));
}

TEST(PlatformPreferenceStore, UnsavedChangesAreWrittenWhenTheStoreCloses) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    { PreferenceStore(file).SetInt("SessionCount", 4); }
    // The temporary store above was destroyed at the end of its statement, and that wrote the
    // value without a call to Save.
    EXPECT_EQ(PreferenceStore(file).GetInt("SessionCount"), 4);
}

TEST(PlatformPreferenceStore, AFailedSaveIsReportedAndKeepsTheChanges) {
    TempFolder dir;
    // The folder named later does not exist yet, so saving fails until the test creates it.
    const auto file = dir / "later" / "prefs.json";
    engine::ScopedMemoryLog log;
    PreferenceStore store(file);
    store.SetInt("Keys", 2);
    EXPECT_FALSE(store.Save());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Preferences not saved"));
    EXPECT_TRUE(store.hasUnsavedChanges());
    EXPECT_EQ(store.GetInt("Keys"), 2);
    EXPECT_FALSE(store.lastError().empty());
    // Retries with the same failure are not logged again.
    const auto logged = log->lines().size();
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log->lines().size(), logged);

    std::filesystem::create_directory(dir / "later");
    // The change was kept through two failed saves, so this one still has something to write;
    // success also clears the last error.
    EXPECT_TRUE(store.Save());
    EXPECT_TRUE(store.lastError().empty());
    EXPECT_EQ(PreferenceStore(file).GetInt("Keys"), 2);
}

TEST(PlatformPreferenceStore, AFileThatIsNoStoreAtAllIsSetAsideAndReplacedByAnEmptyStore) {
    // The second text holds zero bytes, so its length of 17 is given; without it the string would
    // end after the first 8. An array and a bare number are valid JSON, but a store needs an
    // object at the top.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut short", "{\n  \"CoinsEarned\": 12,\n  \"name\": \"ab"},
        {"not JSON", std::string("\x89PNG\r\n\x1a\n\0\0garbage", 17)},
        {"an array", "[1, 2, 3]"},
        {"a bare number", "42"},
        {"empty file", ""},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        TempFolder dir;
        const auto file = dir / "prefs.json";
        std::ofstream(file, std::ios::binary) << text;
        // In place before the store, because the constructor loads the file and logs what it
        // finds.
        engine::ScopedMemoryLog log;
        PreferenceStore store(file);
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "is damaged"));
        EXPECT_FALSE(store.HasKey("CoinsEarned"));
        // Stops here if the count is wrong, since the next lines index the first element.
        ASSERT_EQ(KeptAside(file).size(), 1u);
        EXPECT_EQ(KeptAside(file)[0].filename(), "prefs.json.damaged.1");
        EXPECT_EQ(platform::ReadWholeFile(KeptAside(file)[0]), text);

        store.SetInt("fresh", 1);
        // Damage does not block saving, unlike a file that cannot be read.
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferenceStore(file).GetInt("fresh"), 1);
    }
}

// One badly typed value costs that entry alone: the coins and the best distance stay.
TEST(PlatformPreferenceStore, ABadlyTypedEntryIsDroppedAloneAndTheRestIsKept) {
    // Valid JSON values that are neither a string nor a 32-bit integer. 4294967296 is 2^32 and
    // would become 0 if cut to 32 bits; -2147483649 is one below the smallest value and would wrap
    // to 2147483647.
    const std::vector<std::pair<const char*, const char*>> badValues = {
        {"a fraction", "1.5"},
        {"true", "true"},
        {"null", "null"},
        {"an array", "[1, 2]"},
        {"a nested object", "{\"b\": 1}"},
        {"beyond 32 bits", "4294967296"},
        {"below 32 bits", "-2147483649"},
        {"beyond 64 bits", "99999999999999999999999"},
    };
    for (const auto& [what, bad] : badValues) {
        SCOPED_TRACE(what);
        TempFolder dir;
        const auto file = dir / "prefs.json";
        // The bad entry stands between good ones, so loading has to go on after dropping it.
        const std::string text = std::string("{\"CoinsEarned\": 5000, \"bad\": ") + bad +
                                 ", \"Distanceata\": 900, \"name\": \"Ann\"}";
        std::ofstream(file) << text;
        {
            engine::ScopedMemoryLog log;
            PreferenceStore store(file);
            EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "Preference \"bad\""));
            EXPECT_EQ(store.GetInt("CoinsEarned"), 5000);
            EXPECT_EQ(store.GetInt("Distanceata"), 900);
            EXPECT_EQ(store.GetString("name"), "Ann");
            EXPECT_FALSE(store.HasKey("bad"));
            // The file as it was is kept; the cleaned store is written at the next flush.
            ASSERT_EQ(KeptAside(file).size(), 1u);
            EXPECT_EQ(platform::ReadWholeFile(KeptAside(file)[0]), text);
            EXPECT_TRUE(store.hasUnsavedChanges());
            ASSERT_TRUE(store.Save());
        }
        // A new log, so that messages from the first load are not counted against the second.
        engine::ScopedMemoryLog log;
        PreferenceStore reloaded(file);
        EXPECT_FALSE(log->Contains("damaged"));
        EXPECT_EQ(reloaded.GetInt("CoinsEarned"), 5000);
        EXPECT_EQ(reloaded.GetInt("Distanceata"), 900);
    }
}

// A second damage must not overwrite what was kept of the first.
TEST(PlatformPreferenceStore, EachDamagedFileIsKeptUnderItsOwnName) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    // The middle text is valid JSON with one bad entry, so both kinds of damage draw on the same
    // numbers.
    const std::vector<std::string> damages = {"garbage one", "{\"a\": true}", "garbage three"};
    for (const std::string& damage : damages) {
        // From the second round on this replaces the healthy file saved just before, so each round
        // starts from new damage.
        std::ofstream(file, std::ios::trunc) << damage;
        PreferenceStore store(file);
        store.SetInt("after", 1);
        ASSERT_TRUE(store.Save());
    }
    const auto kept = KeptAside(file);
    ASSERT_EQ(kept.size(), damages.size());
    for (std::size_t i = 0; i < damages.size(); ++i) {
        EXPECT_EQ(kept[i].filename(), "prefs.json.damaged." + std::to_string(i + 1));
        EXPECT_EQ(platform::ReadWholeFile(kept[i]), damages[i]);
    }
}

// Cannot-read is not damaged: the file is left exactly as it is and never written over.
TEST(PlatformPreferenceStore, AFileThatCannotBeReadIsLeftAloneAndNotWrittenOver) {
    TempFolder dir;
    platformtest::OpenToEveryone(dir.path());
    const auto file = dir / "prefs.json";
    const std::string text = "{\"CoinsEarned\": 5000}";
    std::ofstream(file) << text;
    // The file keeps write permission for its owner but loses read permission. The load fails, and
    // the store must remember that, because a later save would replace 5000 coins it never saw.
    std::filesystem::permissions(file, std::filesystem::perms::owner_write);
    // Root would be able to read the file, so the store runs through AsUnprivileged; what it did
    // comes back as one string, which also shows whether the file was wrongly called damaged.
    const std::string answer = platformtest::AsUnprivileged([&] {
        engine::ScopedMemoryLog log;
        PreferenceStore store(file);
        std::string seen =
            log->Contains(engine::LogLevel::Error, "cannot be read") ? "reported " : "silent ";
        if (log->Contains("damaged")) seen += "damaged ";
        store.SetInt("CoinsEarned", 1);
        seen += store.Save() ? "saved " : "refused ";
        seen += store.canSave() ? "can-save" : "cannot-save";
        return seen;
    });
    EXPECT_EQ(answer, "reported refused cannot-save");
    // Read permission is given back so that the test itself can compare the contents.
    std::filesystem::permissions(file, std::filesystem::perms::owner_read);
    EXPECT_EQ(platform::ReadWholeFile(file), text);
    EXPECT_TRUE(KeptAside(file).empty());
}

TEST(PlatformPreferenceStore, AFolderInThePlaceOfTheFileIsLeftAlone) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    // The inner folder makes the outer one non-empty, and its survival shows that nothing was
    // replaced.
    std::filesystem::create_directories(file / "inside");
    engine::ScopedMemoryLog log;
    PreferenceStore store(file);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "cannot be read"));
    store.SetInt("Keys", 3);
    EXPECT_FALSE(store.Save());
    EXPECT_NE(store.lastError().find("left as it is"), std::string::npos) << store.lastError();
    EXPECT_TRUE(std::filesystem::is_directory(file / "inside"));
    EXPECT_TRUE(KeptAside(file).empty());
}

TEST(PlatformPreferenceStore, ExtremeIntegersAtTheEdgeOfTheRangeAreAccepted) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    std::ofstream(file) << R"({"lo": -2147483648, "hi": 2147483647, "s": "x"})";
    engine::ScopedMemoryLog log;
    PreferenceStore store(file);
    // The limits themselves belong to the range, so loading them drops no entry and reports no
    // damage.
    EXPECT_FALSE(log->Contains("damaged"));
    EXPECT_EQ(store.GetInt("lo"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(store.GetInt("hi"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(store.GetString("s"), "x");
}

// The padding differs in length from one generation to the next, so a torn file would show up
// either as unparsable JSON or as a padding that does not match its generation.
std::string PaddingFor(int generation) {
    // Generation 1 gives 500 + 7919 = 8419 times 'b', and generation 6 gives 500 + 47514 % 40000 =
    // 8014 times 'g'.
    return std::string(500 + (generation * 7919) % 40000, static_cast<char>('a' + generation % 26));
}

// A child process saves new generations as fast as it can and is killed at a random moment; the
// file it leaves must always be one complete generation.
TEST(PlatformPreferenceStore, AFlushInterruptedByAKilledProcessLeavesTheOldOrTheNewContent) {
    TempFolder dir;
    const auto file = dir / "prefs.json";
    // Later rounds start from the file that the previous kill left behind, so each of them also
    // tests recovery.
    for (int round = 0; round < 24; ++round) {
        SCOPED_TRACE(round);
        // The child uses this pipe to say that its first save has returned; ready[0] is the
        // reading end and ready[1] the writing end.
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(ready[0]);
            PreferenceStore store(file);
            // Continues the count from the file, so generations keep rising from round to round
            // and a new one differs from what is already there.
            const int start = store.GetInt("generation");
            // Bounds the child's life in case the kill does not come.
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            for (int g = start + 1; std::chrono::steady_clock::now() < deadline; ++g) {
                store.SetInt("generation", g);
                store.SetString("padding", PaddingFor(g));
                store.Save();
                // Sent once, after the first save of the round, so the parent does not kill the
                // child before it has had the chance to write one whole generation.
                if (g == start + 1) {
                    const char byte = 1;
                    if (::write(ready[1], &byte, 1) != 1) ::_exit(3);
                }
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        // The parent has closed its own writing end, so a child that dies early gives end of file
        // here and not an endless wait.
        char byte = 0;
        ASSERT_EQ(::read(ready[0], &byte, 1), 1);
        ::close(ready[0]);
        // The delays run from 0 to 137 * 11 = 1507 microseconds, each used twice in 24 rounds, so
        // the kills can land at different points of a save.
        std::this_thread::sleep_for(std::chrono::microseconds(137 * (round % 12)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // A child that ended by itself, for example with code 3, was not interrupted, and the
        // round would prove nothing.
        ASSERT_TRUE(WIFSIGNALED(status));

        engine::ScopedMemoryLog log;
        PreferenceStore store(file);
        EXPECT_FALSE(log->Contains("damaged")) << "round " << round;
        const int generation = store.GetInt("generation");
        EXPECT_GE(generation, 1);
        // Both values were set before the same save, so a mismatch would mean that parts of two
        // generations were mixed.
        EXPECT_EQ(store.GetString("padding"), PaddingFor(generation));
        EXPECT_TRUE(KeptAside(file).empty());
    }
}

}  // namespace
