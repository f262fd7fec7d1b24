/*
 * Pins how the live SaveData record travels to SaveFile.json and back, and when a load rejects the
 * file. SaveGame writes the record together with a hash over a snapshot and a salt; LoadGame
 * checks that hash and, on a mismatch or an unusable file, puts defaults both in memory and on
 * disk. The record is shared by the whole process, so tests replace it before loading to prove
 * that values came from the file. Its salt comes from the application settings, which must be
 * installed before the record is built.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/Crypto.h"
#include "platform/FileIO.h"
#include "progress/SaveData.h"
#include "progress/SaveLoadManager.h"
#include "tests/progress/ProgressTestSupport.h"

namespace {

using Json = nlohmann::ordered_json;

class SaveLoadManagerTest : public progresstest::ProgressFixture {
  protected:
    std::filesystem::path file() const { return folder() / "SaveFile.json"; }
    std::string fileText() const { return platform::ReadWholeFile(file()).value_or("<none>"); }
    // With exceptions turned off, bad JSON gives a discarded value instead of throwing, so a
    // caller can assert is_object() and print the raw text.
    Json fileJson() const { return Json::parse(fileText(), nullptr, false); }
    // The stream is a temporary: opening it truncates the old file, and its end flushes and closes
    // the new one before the next load.
    void writeFile(const std::string& text) const { std::ofstream(file()) << text; }

    // What a restart does: a default live record, then a load.
    void restartAndLoad() {
        // The default record comes first so that values left from the save cannot pass for loaded
        // ones. Clearing the log limits later checks to this load.
        SaveData::Instance() = SaveData{};
        log->Clear();
        SaveLoadManager::LoadGame();
    }
    bool changesDetected() {
        return log->Contains(engine::LogLevel::Warning, "<color=Red>Changes Detected</color>");
    }
};

TEST_F(SaveLoadManagerTest, TheFirstLoadCreatesTheFileInFieldOrder) {
    EXPECT_EQ(SaveLoadManager::GetFilePath(), file().string());
    SaveLoadManager::LoadGame();
    EXPECT_TRUE(log->Contains("<color=Green>New Save Game File Created</color>" + file().string()));
    EXPECT_TRUE(
        log->Contains("Saving Contents: <color=Green>Successful</color>" + file().string()));

    // ordered_json keeps the keys as the file has them; the library's default type would sort them
    // and hide a change of order.
    const Json saved = fileJson();
    ASSERT_TRUE(saved.is_object()) << fileText();
    std::vector<std::string> order;
    for (const auto& [key, value] : saved.items()) order.push_back(key);
    // "Password" and "password" are two members that differ only in case: the first holds the
    // salt, the second the account password.
    EXPECT_EQ(order, (std::vector<std::string>{
                         "Password", "UserCoins", "HighScore", "LevelUnlocked", "isPlayerUnlocked",
                         "logedin", "email", "password", "username", "avatarPicPath", "texWidth",
                         "texHeight", "dpUrl", "firstTimeUpload", "hashedSaveData"}));
    EXPECT_EQ(saved["Password"], "LaneRush");
    EXPECT_EQ(saved["LevelUnlocked"], 1);
    EXPECT_EQ(saved["isPlayerUnlocked"], Json::parse("[true, true, true]"));
    EXPECT_EQ(saved["username"], "Dxvqv008182");
    EXPECT_EQ(saved["email"], "");
    // The record has not changed since the save, so hashing it again must give the hash in the
    // file.
    EXPECT_EQ(saved["hashedSaveData"],
              SaveLoadManager::GetHashedData(SaveLoadManager::JsonConvertor()));
    // The members are indented by four spaces. Tests that edit the file write it back with dump(4)
    // to keep that layout.
    EXPECT_NE(fileText().find("\n    \"UserCoins\": 0,\n"), std::string::npos) << fileText();

    restartAndLoad();
    EXPECT_FALSE(changesDetected());
    EXPECT_TRUE(log->Contains("Loading Game :<color=Green> Successful</color>"));
}

// The file of a profile with every member set, byte for byte. The hash covers the snapshot of
// ClassObject (the configured salt "LaneRush" in its Password member, the default unlock list, an
// empty hash) followed by the live record's salt "Salt2".
TEST_F(SaveLoadManagerTest, TheFileAndItsHashKeepTheirExactBytes) {
    // A reference to the shared record, so the assignments below are what SaveGame writes.
    SaveData& live = SaveData::Instance();
    live.Password = "Salt2";
    live.UserCoins = 1234;
    live.HighScore = 5678;
    live.LevelUnlocked = 9;
    live.isPlayerUnlocked = {true, false, true};
    live.logedin = true;
    live.email = "runner@example.com";
    live.password = "account secret";
    live.username = "Zo\u00EB";
    live.avatarPicPath = "iVBORw0KGgo=";
    live.texWidth = 64;
    live.texHeight = 32;
    live.dpUrl = "iVBORw0KGgoAAA=";
    live.firstTimeUpload = true;
    SaveLoadManager::SaveGame();

    const std::string hash = "51FC5CF9E2F4D99ED9F47BFF92F42C7EC4FC6997E5EF5109B3C1C225AA71C";
    // SaveGame puts the hash into the live record as well as into the file.
    EXPECT_EQ(live.hashedSaveData, hash);
    EXPECT_EQ(fileText(),
              "{\n"
              "    \"Password\": \"Salt2\",\n"
              "    \"UserCoins\": 1234,\n"
              "    \"HighScore\": 5678,\n"
              "    \"LevelUnlocked\": 9,\n"
              "    \"isPlayerUnlocked\": [\n"
              "        true,\n"
              "        false,\n"
              "        true\n"
              "    ],\n"
              "    \"logedin\": true,\n"
              "    \"email\": \"runner@example.com\",\n"
              "    \"password\": \"\",\n"
              "    \"username\": \"Zo\u00EB\",\n"
              "    \"avatarPicPath\": \"iVBORw0KGgo=\",\n"
              "    \"texWidth\": 64,\n"
              "    \"texHeight\": 32,\n"
              "    \"dpUrl\": \"iVBORw0KGgoAAA=\",\n"
              "    \"firstTimeUpload\": true,\n"
              "    \"hashedSaveData\": \"" +
                  hash + "\"\n}");

    // Read back into a default record, every member arrives (the account password excepted).
    SaveData read;
    std::string error;
    // ApplyJson is called directly, so this checks how members are read without the hash check of
    // LoadGame.
    ASSERT_TRUE(read.ApplyJson(fileJson(), error)) << error;
    EXPECT_EQ(read.Password, "Salt2");
    EXPECT_EQ(read.UserCoins, 1234);
    EXPECT_EQ(read.HighScore, 5678);
    EXPECT_EQ(read.LevelUnlocked, 9);
    EXPECT_EQ(read.isPlayerUnlocked, (std::vector<bool>{true, false, true}));
    EXPECT_TRUE(read.logedin);
    EXPECT_EQ(read.email, "runner@example.com");
    EXPECT_EQ(read.password, "");
    EXPECT_EQ(read.username, "Zo\u00EB");
    EXPECT_EQ(read.avatarPicPath, "iVBORw0KGgo=");
    EXPECT_EQ(read.texWidth, 64);
    EXPECT_EQ(read.texHeight, 32);
    EXPECT_EQ(read.dpUrl, "iVBORw0KGgoAAA=");
    EXPECT_TRUE(read.firstTimeUpload);
    EXPECT_EQ(read.hashedSaveData, hash);
}

TEST_F(SaveLoadManagerTest, AFileTheGameWroteItselfAlwaysPassesItsOwnCheck) {
    struct Profile {
        const char* what;
        std::string username;
        std::string email;
        int coins;
    };
    // The texts go into username, the 200000-character one included. They cover characters JSON
    // must escape, multi-byte text and bytes that are not valid UTF-8. The hash has to match the
    // text as it comes back from the file, or the game would reject its own save and wipe the
    // player's progress.
    const std::vector<Profile> profiles = {
        {"plain", "Runner", "a@b.c", 120},
        {"escapes", "quote \" backslash \\ tab \t newline \n", "x@y.z", -5},
        {"unicode", "Zoë 走る 🏃", "zoë@example.com", 2147483647},
        {"invalid UTF-8", std::string("bad \xC3\x28 bytes \xFF"), "", 0},
        {"long picture", std::string(200000, 'A'), "", 1},
    };
    for (const auto& p : profiles) {
        SCOPED_TRACE(p.what);
        SaveData& live = SaveData::Instance();
        live = SaveData{};
        live.username = p.username;
        live.email = p.email;
        live.UserCoins = p.coins;
        live.HighScore = 999;
        live.LevelUnlocked = 7;
        live.logedin = true;
        live.avatarPicPath = "iVBORw0KGgo=";
        live.texWidth = 64;
        live.texHeight = 32;
        live.dpUrl = "iVBORw0KGgo=";
        live.firstTimeUpload = true;
        // Four entries where the default has three: the length of the list is not fixed.
        live.isPlayerUnlocked = {true, false, true, false};
        SaveLoadManager::SaveGame();
        // The copy is taken after SaveGame, so it includes the new hash, and before the restart,
        // which overwrites the record that live refers to.
        const SaveData written = live;

        restartAndLoad();
        EXPECT_FALSE(changesDetected());
        const SaveData& loaded = SaveData::Instance();
        EXPECT_EQ(loaded.UserCoins, p.coins);
        EXPECT_EQ(loaded.HighScore, 999);
        EXPECT_EQ(loaded.LevelUnlocked, 7);
        EXPECT_TRUE(loaded.logedin);
        EXPECT_EQ(loaded.email, p.email);
        EXPECT_EQ(loaded.texWidth, 64);
        EXPECT_TRUE(loaded.firstTimeUpload);
        EXPECT_EQ(loaded.isPlayerUnlocked, written.isPlayerUnlocked);
        EXPECT_EQ(loaded.hashedSaveData, written.hashedSaveData);
        // JSON text is UTF-8, so the malformed bytes are not expected back unchanged. The other
        // members and the hash are still compared for that profile.
        if (std::string_view(p.what) != "invalid UTF-8") {
            EXPECT_EQ(loaded.username, p.username);
        }
    }
}

TEST_F(SaveLoadManagerTest, AHandEditedUsernameFailsTheCheckAndTheRecordReturnsToDefaults) {
    SaveData::Instance().username = "Honest";
    SaveData::Instance().UserCoins = 40;
    SaveData::Instance().logedin = true;
    SaveLoadManager::SaveGame();
    // Only the username changes; the hash in the file stays that of "Honest" and no longer fits.
    Json edited = fileJson();
    edited["username"] = "Cheater";
    writeFile(edited.dump(4));

    restartAndLoad();
    EXPECT_TRUE(changesDetected());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Info, "<color=Yellow>Creating New File</color>"));
    EXPECT_TRUE(log->Contains(
        "<color=Green>Save File Is Set To Default Values, Saving New Default Contents </color>" +
        file().string()));
    // The success line is logged even when the file was rejected and replaced, so it does not
    // prove that the player's data survived.
    EXPECT_TRUE(log->Contains("Loading Game :<color=Green> Successful</color>"));
    const SaveData& live = SaveData::Instance();
    EXPECT_EQ(live.username, "Dxvqv008182");
    // The whole record is reset, not just the edited member: the 40 coins are lost too.
    EXPECT_EQ(live.UserCoins, 0);
    EXPECT_FALSE(live.logedin);
    // The defaults must reach the disk as well, or each later start would reject the same file
    // again.
    EXPECT_EQ(fileJson()["username"], "Dxvqv008182");

    restartAndLoad();  // the fresh file passes
    EXPECT_FALSE(changesDetected());
}

TEST_F(SaveLoadManagerTest, EditsOutsideTheHashedSnapshotPass) {
    SaveLoadManager::SaveGame();
    Json edited = fileJson();
    edited["isPlayerUnlocked"] = Json::parse("[false, true]");
    writeFile(edited.dump(4));
    restartAndLoad();
    EXPECT_FALSE(changesDetected());
    // The list is replaced as a whole, length included: two entries from the file take the place
    // of the three defaults.
    EXPECT_EQ(SaveData::Instance().isPlayerUnlocked, (std::vector<bool>{false, true}));
}

TEST_F(SaveLoadManagerTest, AnUnusableFileIsReplacedByDefaults) {
    // A known score gives the cases below an exact piece of text to find and replace.
    SaveData::Instance().HighScore = 50;
    SaveLoadManager::SaveGame();
    const std::string good = fileText();
    // Each replacement works on a copy, so good stays intact. The 15 characters replaced are
    // exactly "HighScore": 50 with its quotes. 99999999999 is a valid JSON number but does not fit
    // 32 bits, and the binary case needs its explicit length because it starts with a zero byte.
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"cut short", good.substr(0, good.size() / 2)},
        {"empty", ""},
        {"not an object", "[1, 2]"},
        {"wrong type",
         std::string(good).replace(good.find("\"HighScore\": 50"), 15, "\"HighScore\": \"50\"")},
        {"out of range", std::string(good).replace(good.find("\"HighScore\": 50"), 15,
                                                   "\"HighScore\": 99999999999")},
        {"binary", std::string("\0\xFF\xFE{", 4)},
    };
    for (const auto& [what, text] : cases) {
        SCOPED_TRACE(what);
        writeFile(text);
        SaveData::Instance().HighScore = 50;  // as if loaded earlier in this run
        log->Clear();
        SaveLoadManager::LoadGame();
        // A file that cannot be parsed or applied gets its own warning, then takes the same path
        // as a failed check.
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "is unusable"));
        EXPECT_TRUE(changesDetected());
        // A score of 50 here would mean that the failed load had left the old record in memory.
        EXPECT_EQ(SaveData::Instance().HighScore, 0);
        restartAndLoad();
        EXPECT_FALSE(changesDetected());
    }
}

TEST_F(SaveLoadManagerTest, TheAccountPasswordNeverReachesTheFile) {
    SaveData::Instance().password = "hunter2-secret";
    SaveLoadManager::SaveGame();
    // Searching the whole text covers every member, not only the one named password.
    EXPECT_EQ(fileText().find("hunter2-secret"), std::string::npos);
    EXPECT_EQ(fileJson()["password"], "");

    // A file that carries a password (another build) does not bring it back into memory.
    SaveData::Instance().password.clear();
    // Saving with an empty password gives a clean starting file, so a password in memory
    // afterwards could only come from the edit below.
    SaveLoadManager::SaveGame();
    Json edited = fileJson();
    edited["password"] = "leaked";
    writeFile(edited.dump(4));
    restartAndLoad();
    EXPECT_EQ(SaveData::Instance().password, "");
}

TEST_F(SaveLoadManagerTest, ResetDeletesTheFileAndSavesDefaults) {
    SaveData::Instance().UserCoins = 77;
    SaveLoadManager::SaveGame();
    SaveLoadManager::ResetSavedGame();
    EXPECT_EQ(SaveData::Instance().UserCoins, 0);
    // Reading 0 from the file also shows that it exists again after the deletion.
    EXPECT_EQ(fileJson()["UserCoins"], 0);
    // Saving goes through a temporary file, which must not be left behind.
    EXPECT_FALSE(std::filesystem::exists(platform::TemporaryPathFor(file())));
}

// SHA-256("abc") is BA7816BF 8F01CFEA 414140DE 5DAE2223 B00361A3 96177A9C B410FF61 F20015AD; the
// bytes 01, 03 and 00 are written as one digit each.
TEST_F(SaveLoadManagerTest, TheHashIsUppercaseHexWithoutLeadingZeros) {
    // GetHashedData appends the live record's Password to the text it is given, so "ab" with the
    // salt "c" hashes "abc".
    SaveData::Instance().Password = "c";
    const std::string hash = SaveLoadManager::GetHashedData("ab");
    EXPECT_EQ(hash, "BA7816BF8F1CFEA414140DE5DAE2223B0361A396177A9CB410FF61F2015AD");
    // 32 bytes would take 64 digits; three of them lose a leading zero, which leaves 61. The
    // length therefore varies with the data.
    EXPECT_EQ(hash.size(), 61u);
}

class SaveLoadManagerSaltTest : public progresstest::ProgressFixture {
  protected:
    // Static because it runs to build the argument for the base class, before this fixture's own
    // part exists.
    static platform::Settings SaltSettings() {
        platform::Settings settings;
        settings.Set(SaveData::kPasswordSetting, "Sandbank");
        return settings;
    }
    // The base installs these settings before its body creates the default record, which is how
    // the salt reaches Password.
    SaveLoadManagerSaltTest() : ProgressFixture(SaltSettings()) {}
};

TEST_F(SaveLoadManagerSaltTest, TheSaltComesFromTheSettingsAndGuardsTheFile) {
    EXPECT_EQ(SaveData::Instance().Password, "Sandbank");
    SaveLoadManager::SaveGame();
    const auto text = platform::ReadWholeFile(folder() / "SaveFile.json").value_or("");
    EXPECT_NE(text.find("\"Password\": \"Sandbank\""), std::string::npos) << text;

    SaveData::Instance() = SaveData{};
    SaveLoadManager::LoadGame();
    EXPECT_FALSE(log->Contains(engine::LogLevel::Warning, "Changes Detected"));

    // The same file under a build with another salt no longer matches.
    platform::ApplicationServices otherBuild(folder(), {}, nullptr);
    // The record is rebuilt only after the other settings are installed, since a default record
    // takes its salt from the settings in force at that moment.
    SaveData::Instance() = SaveData{};
    SaveLoadManager::LoadGame();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Changes Detected"));
    // The reset record carries the salt of the current settings, not the "Sandbank" read from the
    // file.
    EXPECT_EQ(SaveData::Instance().Password, "LaneRush");
}

// A plain test without the fixture, so no application services provide a data folder.
TEST(SaveLoadManagerWithoutDataFolder, LogsAnErrorAndWritesNothing) {
    engine::ScopedMemoryLog log;
    SaveLoadManager::LoadGame();
    SaveLoadManager::SaveGame();
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "no data folder is installed"));
    EXPECT_FALSE(log->Contains("Successful"));
    // The path is relative: a save that joined the file name to an empty folder would land in the
    // working directory.
    EXPECT_FALSE(std::filesystem::exists("SaveFile.json"));
}

}  // namespace
