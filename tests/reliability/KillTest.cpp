// The kill test: the headless game plays on one data folder again and again, with autoplay and a
// new seed each time, and is killed with SIGKILL at random moments: half of the kills land at a
// random time, the other half the instant a flush's temporary file appears, i.e. in the middle
// of writing the player's progress. After every kill the data folder must hold what a player
// would want to find:
//   - the preference file and the save file parse, and the save file passes its check;
//   - nothing else piles up beside them (at most one temporary file per file, no damaged copies);
//   - the stored coin and key totals never go down from one surviving state to the next.
//
// The suite runs a few kills (a few seconds). A longer run of the same harness:
//   LANERUSH_KILLTEST_KILLS=500 build/tests/lanerush_tests --gtest_filter='ReliabilityKill.*'
// which prints its figures (kills, kills during a flush, torn files, lost totals) at the end.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <set>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "platform/Application.h"
#include "platform/FileIO.h"
#include "platform/JsonInt.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"
#include "tests/platform/TempFolder.h"
#include "tests/reliability/GameProcess.h"

namespace {

namespace fs = std::filesystem;
using platformtest::TempFolder;
using reliabilitytest::GameProcess;

constexpr int kSavedCoins = 52;

// An address-sanitized game runs several times slower: it is given that much longer before each
// kill, so that it still plays far enough to store progress.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LANERUSH_KILLTEST_SANITIZED 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__) || defined(LANERUSH_KILLTEST_SANITIZED)
constexpr int kSlowdown = 4;
#else
constexpr int kSlowdown = 1;
#endif

int KillCount() {
    if (const char* text = std::getenv("LANERUSH_KILLTEST_KILLS")) {
        const int n = std::atoi(text);
        if (n > 0) return n;
    }
    return 8;
}

// The player's files before the first start: some coins in both stores, a valid save file.
void SeedDataFolder(const fs::path& data) {
    fs::create_directories(data);
    std::ofstream(data / "prefs.json") << R"({"CoinsEarned": 5000, "Keys": 0})";
    platform::ApplicationServices services(data, {}, nullptr);
    engine::ScopedMemoryLog quiet;
    SaveData::Instance() = SaveData{};
    SaveData::Instance().UserCoins = kSavedCoins;
    SaveLoadManager::SaveGame();
    SaveData::Instance() = SaveData{};
}

struct Totals {
    int coins = 0;
    int keys = 0;
};

// The stored totals, or nothing when the preference file is torn (not an object of 32-bit
// integers and strings).
std::optional<Totals> ReadPreferences(const fs::path& file) {
    const auto text = platform::ReadWholeFile(file);
    if (!text) return std::nullopt;
    const auto doc = nlohmann::json::parse(*text, nullptr, false);
    if (!doc.is_object()) return std::nullopt;
    for (const auto& [key, value] : doc.items())
        if (!value.is_string() && !platform::IsInt32(value)) return std::nullopt;
    return Totals{doc.value("CoinsEarned", 0), doc.value("Keys", 0)};
}

// Whether the save file passes the game's own check; checked on a copy, since a failed check
// replaces the file.
bool SaveFilePasses(const fs::path& file, const fs::path& scratch) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    std::error_code ec;
    fs::copy_file(file, scratch / SaveLoadManager::kFileName, ec);
    if (ec) return false;
    platform::ApplicationServices services(scratch, {}, nullptr);
    engine::ScopedMemoryLog log;
    SaveData::Instance() = SaveData{};
    SaveLoadManager::LoadGame();
    const bool passes = !log->Contains("Changes Detected") && !log->Contains("unusable") &&
                        SaveData::Instance().UserCoins == kSavedCoins;
    SaveData::Instance() = SaveData{};
    return passes;
}

// Names in the data folder that are neither the two files nor their one temporary file each.
std::vector<std::string> LeftOvers(const fs::path& data) {
    static const std::set<std::string> expected = {"prefs.json", "prefs.json.tmp", "SaveFile.json",
                                                   "SaveFile.json.tmp"};
    std::vector<std::string> extra;
    for (const auto& entry : fs::directory_iterator(data))
        if (!expected.contains(entry.path().filename().string()))
            extra.push_back(entry.path().filename().string());
    return extra;
}

// Kills the game the moment `file` appears (a flush under way) for the `nth` time, or at `limit`.
// Whether it caught a flush. The flushes before the nth land, so progress builds up.
bool KillDuringAFlush(GameProcess& game, const fs::path& file, int nth,
                      std::chrono::milliseconds limit) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    bool present = false;
    while (std::chrono::steady_clock::now() < deadline) {
        const bool now = ::access(file.c_str(), F_OK) == 0;
        if (now && !present && --nth == 0) {
            game.Signal(SIGKILL);
            return true;
        }
        present = now;
        std::this_thread::sleep_for(std::chrono::microseconds(20));
    }
    game.Signal(SIGKILL);
    return false;
}

TEST(ReliabilityKill, RandomKillsNeverTearOrLoseTheStoredProgress) {
    TempFolder dir;
    const fs::path data = dir / "data";
    SeedDataFolder(data);
    const fs::path config = dir / "videos-only.json";
    std::ofstream(config) << R"({"autoplay.keysRevives": false})";
    const int kills = KillCount();
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> delayMs(50 * kSlowdown, 1000 * kSlowdown);
    std::uniform_int_distribution<int> nthFlush(1, 2);

    Totals last{5000, 0};
    int torn = 0, lost = 0, duringFlush = 0, piled = 0;
    for (int round = 0; round < kills; ++round) {
        SCOPED_TRACE("kill " + std::to_string(round + 1));
        // Revives by video only: keys spent on revives would read as keys lost.
        GameProcess game({"--headless", "--autoplay", "--scene", "Game_Single_New", "--seed",
                          std::to_string(1000 + round), "--data-dir", data.string(), "--config",
                          config.string()});
        ASSERT_TRUE(game.started());
        if (round % 2 == 1) {
            duringFlush +=
                KillDuringAFlush(game, platform::TemporaryPathFor(data / "prefs.json"),
                                 nthFlush(random), std::chrono::milliseconds(2000 * kSlowdown));
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(random)));
            game.Signal(SIGKILL);
        }
        const auto end = game.Wait();
        ASSERT_EQ(end.signal, SIGKILL)
            << "the game ended before its kill, status " << end.status << ":\n"
            << game.output();

        const auto totals = ReadPreferences(data / "prefs.json");
        const bool saveOk = SaveFilePasses(data / SaveLoadManager::kFileName, dir / "check");
        const auto extra = LeftOvers(data);
        EXPECT_TRUE(totals.has_value()) << "torn preference file";
        EXPECT_TRUE(saveOk) << "the save file fails its check";
        EXPECT_TRUE(extra.empty()) << "left beside the files: " << extra.front();
        torn += !totals.has_value() + !saveOk;
        piled += !extra.empty();
        if (totals) {
            EXPECT_GE(totals->coins, last.coins);
            EXPECT_GE(totals->keys, last.keys);
            lost += totals->coins < last.coins || totals->keys < last.keys;
            last = *totals;
        }
    }
    std::printf(
        "kill test: %d kills (%d during a flush), %d torn files, %d lost totals, "
        "%d piled-up files; %d keys and %d coins stored at the end\n",
        kills, duringFlush, torn, lost, piled, last.keys, last.coins);
    // The runs earn keys that reach the disk while they play: progress is flushed, not only at
    // exit.
    EXPECT_GT(last.keys, 0);
}

}  // namespace
