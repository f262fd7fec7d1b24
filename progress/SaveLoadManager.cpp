#include "progress/SaveLoadManager.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "platform/Application.h"
#include "platform/Crypto.h"
#include "platform/FileIO.h"
#include "progress/SaveData.h"

using engine::Debug;
using Json = nlohmann::ordered_json;

namespace {

// Reads the file into the live record. False (with the reason) when the file cannot be used.
bool ReadInto(SaveData& record, const std::string& path, std::string& reason) {
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text) {
        reason = "it cannot be read";
        return false;
    }
    const Json doc = Json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (doc.is_discarded()) {
        reason = "it is not valid JSON";
        return false;
    }
    return record.ApplyJson(doc, reason);
}

}  // namespace

std::string SaveLoadManager::GetFilePath() {
    const std::string folder = platform::Application::persistentDataPath();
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
    live.hashedSaveData = GetHashedData(JsonConvertor());
    std::string error;
    if (platform::WriteFileAtomically(path, PrettyJson(live), error))
        Debug::Log("Saving Contents: <color=Green>Successful</color>", path);
    else
        Debug::LogError("Saving Contents failed: ", error);
}

void SaveLoadManager::LoadGame() {
    const std::string path = GetFilePath();
    if (path.empty()) return;
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) {
        Debug::Log("<color=Green>New Save Game File Created</color>", path);
        SaveGame();
        return;
    }
    SaveData& live = SaveData::Instance();
    std::string reason;
    const bool readable = ReadInto(live, path, reason);
    if (!readable) Debug::LogWarning("Save file ", path, " is unusable: ", reason);
    if (!readable || GetHashedData(JsonConvertor()) != live.hashedSaveData) {
        Debug::LogWarning("<color=Red>Changes Detected</color>");
        Debug::Log("<color=Yellow>Creating New File</color>");
        live = SaveData{};
        ResetSavedGame();
        SaveGame();
    }
    Debug::Log("Loading Game :<color=Green> Successful</color>");
}

void SaveLoadManager::ResetSavedGame() {
    const std::string path = GetFilePath();
    std::error_code ec;
    if (!path.empty()) std::filesystem::remove(path, ec);
    SaveData::Instance() = SaveData{};
    Debug::Log(
        "<color=Green>Save File Is Set To Default Values, Saving New Default Contents </color>",
        path);
    SaveGame();
}
