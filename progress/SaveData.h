// SaveData — the player's local profile record, kept in "SaveFile.json" by SaveLoadManager.
//
// There is one live record, SaveData::Instance(), made with the defaults below on first use.
// Features read and change its public fields, then call SaveLoadManager::SaveGame(); they call
// SaveLoadManager::LoadGame() before reading it. Replacing the record by defaults is
// `SaveData::Instance() = SaveData{};`, which keeps every reference to the live record valid.
//
// The file's members, their order and which of them the hash covers are listed once, in
// progress/SaveDataFields.h. `Password` is not a credential: it is the salt of the file's
// integrity hash, taken from the setting "saveFile.passwordSalt" (default "LaneRush"). `password`
// is never persisted: the file always carries it as "" and loading never reads it, so no account
// password ever reaches the disk.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/ClassState.h"

class SaveData {
  public:
    static constexpr std::string_view kPasswordSetting = "saveFile.passwordSalt";
    static constexpr std::string_view kDefaultPassword = "LaneRush";

    std::string Password = DefaultPassword();
    int UserCoins = 0;
    int HighScore = 0;
    int LevelUnlocked = 1;
    std::vector<bool> isPlayerUnlocked{true, true, true};
    bool logedin = false;
    std::string email;
    std::string password;  // held for the account page only; see the note above
    std::string username = "Dxvqv008182";
    std::string avatarPicPath;  // Base64 text of the avatar's PNG bytes
    int texWidth = 0;
    int texHeight = 0;
    std::string dpUrl;  // Base64 text of the PNG bytes posted with the database record
    bool firstTimeUpload = false;
    std::string hashedSaveData;

    // The live record.
    static SaveData& Instance();
    // The live record back to its defaults, as at program start.
    static void ResetClassState() { Instance() = SaveData{}; }
    LR_CLASS_STATE(SaveData);
    // A new record with the live record's profile fields and defaults elsewhere: the text the
    // integrity hash covers, so `isPlayerUnlocked` and `hashedSaveData` are outside the hash.
    static SaveData ClassObject();
    // The configured hash salt (the setting, else the built-in default).
    static std::string DefaultPassword();

    // All fields, in order, as the file holds them.
    nlohmann::ordered_json ToJson() const;
    // Overwrites the fields named in `json` (an object); members it lacks keep their values and
    // unknown members are ignored. When a member has the wrong type nothing is changed and false
    // comes back with the reason in `error`.
    bool ApplyJson(const nlohmann::ordered_json& json, std::string& error);
};
