// SaveDataFields — the one list of SaveData's members as "SaveFile.json" holds them.
//
// Writing the file, reading it back and taking the snapshot that the integrity hash covers
// (SaveData::ClassObject) all walk this table, so a new member of the record is added here once,
// at its place in the file:
//
//     {"UserCoins", &SaveData::UserCoins, kStored | kInSnapshot},
//
// The order of the rows is the order of the members in the file. A member's JSON form follows
// from its type: text (a null read as ""), a 32-bit integer, a boolean or a list of booleans.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "progress/SaveData.h"

namespace progress {

// A pointer to one member of the record, of one of the types the file knows.
using SaveMember = std::variant<std::string SaveData::*, int SaveData::*, bool SaveData::*,
                                std::vector<bool> SaveData::*>;

// How a member takes part in the file and the hash.
enum SaveFieldFlags : unsigned {
    // Its value is written and read back. Without it the file carries "" in its place and loading
    // leaves the member alone (the account password never reaches the disk).
    kStored = 1u << 0,
    // ClassObject copies it from the live record; other members of the snapshot keep their
    // defaults (the configured salt, the default unlock list, an empty hash).
    kInSnapshot = 1u << 1,
};

struct SaveField {
    std::string_view name;  // the member's name in the file
    SaveMember member;
    unsigned flags;

    bool stored() const { return (flags & kStored) != 0; }
    bool inSnapshot() const { return (flags & kInSnapshot) != 0; }
};

inline constexpr std::array<SaveField, 15> kSaveDataFields{{
    {"Password", &SaveData::Password, kStored},
    {"UserCoins", &SaveData::UserCoins, kStored | kInSnapshot},
    {"HighScore", &SaveData::HighScore, kStored | kInSnapshot},
    {"LevelUnlocked", &SaveData::LevelUnlocked, kStored | kInSnapshot},
    {"isPlayerUnlocked", &SaveData::isPlayerUnlocked, kStored},
    {"logedin", &SaveData::logedin, kStored | kInSnapshot},
    {"email", &SaveData::email, kStored | kInSnapshot},
    {"password", &SaveData::password, kInSnapshot},
    {"username", &SaveData::username, kStored | kInSnapshot},
    {"avatarPicPath", &SaveData::avatarPicPath, kStored | kInSnapshot},
    {"texWidth", &SaveData::texWidth, kStored | kInSnapshot},
    {"texHeight", &SaveData::texHeight, kStored | kInSnapshot},
    {"dpUrl", &SaveData::dpUrl, kStored | kInSnapshot},
    {"firstTimeUpload", &SaveData::firstTimeUpload, kStored | kInSnapshot},
    {"hashedSaveData", &SaveData::hashedSaveData, kStored},
}};

}  // namespace progress
