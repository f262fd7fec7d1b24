/*
 * Writes the live SaveData to one JSON file with a salted SHA-256 of its snapshot, and on loading
 * recomputes that hash to decide whether the file is kept. LoadGame accepts the file, creates a
 * missing one, replaces an unusable one with defaults, or leaves an unreadable one alone and
 * records its path in unreadable_, which SaveGame and ResetSavedGame respect. A failed save sets
 * pending_, and RetryPendingSave saves again while it is set. Saving and checking must format the
 * hashed text identically, or good files would be rejected.
 */
#include "progress/SaveLoadManager.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/Application.h"
#include "platform/Crypto.h"
#include "platform/FileIO.h"
#include "progress/SaveData.h"

using engine::Debug;
using Json = nlohmann::ordered_json;

namespace {

// The `password` member as the file holds it: the text the check covers. Absent or null reads as
// the "" the game writes; any other kind cannot match.
std::optional<std::string> PasswordAsHeld(const Json& doc) {
    const auto it = doc.find("password");
    if (it == doc.end() || it->is_null()) return std::string();
    if (!it->is_string()) return std::nullopt;
    return it->get<std::string>();
}

// Reads the file into the live record and checks it. False (with the reason) when the file cannot
// be used.
bool ReadAndCheck(SaveData& record, const std::string& text, std::string& reason) {
    const Json doc = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        reason = "it is not valid JSON";
        return false;
    }
    // The record must be the live one and be filled first: ClassObject and GetHashedData below
    // read SaveData::Instance(), not the parameter. A failure after this point leaves the file's
    // values in the record, so the caller has to reset it.
    if (!record.ApplyJson(doc, reason)) return false;
    const std::optional<std::string> password = PasswordAsHeld(doc);
    if (!password) {
        reason = "member \"password\" has the wrong type";
        return false;
    }
    Json snapshot = SaveData::ClassObject().ToJson();
    // ToJson puts "" here whatever the file held, so the file's own text is restored; otherwise a
    // changed member would go unnoticed.
    snapshot["password"] = *password;
    // The dump arguments must equal those in PrettyJson, which formats the text hashed at saving.
    const std::string checked = snapshot.dump(4, ' ', false, Json::error_handler_t::replace);
    if (SaveLoadManager::GetHashedData(checked) != record.hashedSaveData) {
        reason = "its check does not match";
        return false;
    }
    return true;
}

}  // namespace

std::string SaveLoadManager::GetFilePath() {
    const std::string folder = platform::Application::persistentDataPath();
    // The empty path tells SaveGame and LoadGame that there is no folder, and both return without
    // doing anything.
    if (folder.empty()) return {};
    return (std::filesystem::path(folder) / kFileName).string();
}

std::string SaveLoadManager::PrettyJson(const SaveData& record) {
    // Strings are taken as given; invalid UTF-8 is written as U+FFFD instead of failing the save.
    return record.ToJson().dump(4, ' ', false, Json::error_handler_t::replace);
}

std::string SaveLoadManager::JsonConvertor() {
    return PrettyJson(SaveData::ClassObject());
}

std::string SaveLoadManager::GetHashedData(std::string_view contents) {
    std::string salted(contents);
    salted += SaveData::Instance().Password;
    std::string hex;
    for (const std::uint8_t byte : platform::Sha256(salted)) {
        // Room for two digits and the terminator. %X adds no leading zero, so bytes 0A FF become
        // "AFF" and the text can be shorter than 64 characters; padding it would stop existing
        // files from matching.
        char digits[3];
        std::snprintf(digits, sizeof digits, "%X", static_cast<unsigned>(byte));
        hex += digits;
    }
    return hex;
}

void SaveLoadManager::SaveGame() {
    const std::string path = GetFilePath();
    if (path.empty()) return;
    SaveData& live = SaveData::Instance();
    // Set before PrettyJson(live), so that the file carries it. The hash does not cover itself,
    // because the snapshot leaves this member at its default.
    live.hashedSaveData = GetHashedData(JsonConvertor());
    if (path == unreadable_)
        return failSave(path + " could not be read at load; it is left as it is");
    std::string error;
    if (!platform::WriteFileAtomically(path, PrettyJson(live), error)) return failSave(error);
    pending_ = false;
    // Forgetting the reason lets the same failure be logged again if it returns after a good save.
    lastError_.clear();
    Debug::Log("Saving Contents: <color=Green>Successful</color>", path);
}

// Retries come every second while the disk refuses: the reason is logged when it first appears or
// changes, not at every retry.
void SaveLoadManager::failSave(std::string error) {
    if (error != lastError_)
        Debug::LogError("Saving Contents failed: ", error,
                        "; the game goes on with the record in memory and tries again");
    pending_ = true;
    lastError_ = std::move(error);
}

bool SaveLoadManager::RetryPendingSave() {
    if (pending_) SaveGame();
    return !pending_;
}

void SaveLoadManager::LoadGame() {
    const std::string path = GetFilePath();
    if (path.empty()) return;
    const platform::FileRead read = platform::ReadFileBounded(path, kMaxFileBytes);
    switch (read.status) {
        case platform::ReadStatus::Missing:
            SaveGame();
            if (!pending_) Debug::Log("<color=Green>New Save Game File Created</color>", path);
            return;
        case platform::ReadStatus::NoAccess:
        case platform::ReadStatus::NotAFile:
        case platform::ReadStatus::Failed:
            // The file may still hold good data, so it is not treated as corrupt; later saves
            // compare their path with this one.
            unreadable_ = path;
            Debug::LogError("Save file ", path, " cannot be read (", read.error,
                            "): it is left as it is, and this run does not save over it");
            return;
        case platform::ReadStatus::Ok:
        // An oversized file takes the same route as a corrupt one and is replaced by the default
        // record.
        case platform::ReadStatus::TooLarge:
            break;
    }
    SaveData& live = SaveData::Instance();
    std::string reason = read.ok() ? "" : "it is larger than a save file can be";
    if (!read.ok() || !ReadAndCheck(live, read.contents, reason)) {
        Debug::LogWarning("Save file ", path, " is unusable: ", reason);
        Debug::LogWarning("<color=Red>Changes Detected</color>");
        Debug::Log("<color=Yellow>Creating New File</color>");
        live = SaveData{};
        ResetSavedGame();
        SaveGame();
    }
    if (pending_)
        Debug::LogError("Loading Game: the save file could not be written (", lastError_,
                        "); playing on with the record in memory");
    else
        Debug::Log("Loading Game :<color=Green> Successful</color>");
}

void SaveLoadManager::ResetSavedGame() {
    const std::string path = GetFilePath();
    std::error_code ec;
    // remove also returns false for an absent file; only ec tells a real error apart.
    if (!path.empty() && path != unreadable_ && !std::filesystem::remove(path, ec) && ec)
        Debug::LogError("Save file ", path, " could not be removed (", ec.message(),
                        "); the default record is written over it");
    // Assigning in place keeps references such as LoadGame's live valid, and clears whatever a
    // rejected file had put into the record.
    SaveData::Instance() = SaveData{};
    Debug::Log(
        "<color=Green>Save File Is Set To Default Values, Saving New Default Contents </color>",
        path);
    SaveGame();
}
