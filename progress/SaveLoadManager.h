// SaveLoadManager — keeps the live SaveData record in "SaveFile.json" in the data folder, guarded
// by an integrity hash.
//
//   SaveLoadManager::LoadGame();                 // before reading SaveData::Instance()
//   SaveData::Instance().HighScore = 1200;
//   SaveLoadManager::SaveGame();                 // after changing it
//
// The hash is SHA-256 over the pretty-printed JSON of SaveData::ClassObject() followed by the live
// record's `Password`, written as uppercase hexadecimal with no leading zero per byte (so 32 to 64
// characters). LoadGame compares it with the stored `hashedSaveData`; a file that does not match —
// edited by hand, written by another build, or unreadable — is replaced by a default record and a
// fresh file. Those events only reach the debug log; the player just sees a fresh profile.
//
// Files are written atomically (see platform/FileIO.h): a crash leaves the previous or the new
// file. Everything runs on the main thread. Without an installed data folder the calls log an
// error and touch no file.
#pragma once

#include <string>
#include <string_view>

class SaveData;

struct SaveLoadManager {
    static constexpr std::string_view kFileName = "SaveFile.json";

    static std::string GetFilePath();
    static std::string JsonConvertor();
    static std::string GetHashedData(std::string_view contents);
    static void SaveGame();
    static void LoadGame();
    static void ResetSavedGame();

    // The record's text as saved and hashed (one serialiser for both, so the game's own files
    // always pass their check).
    static std::string PrettyJson(const SaveData& record);
};
