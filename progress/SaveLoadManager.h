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
// edited by hand (the `password` member too: it is hashed as the file holds it, though the game
// always writes it empty and never reads it), written by another build, or cut short — is
// replaced by a default record and a fresh file. Those events only reach the debug log; the
// player just sees a fresh profile.
//
// A file that exists but cannot be read (no permission, a folder in its place, an I/O error) is
// not damaged: it is reported, left exactly as it is, the record in memory is kept, and no save of
// this run writes over it.
//
// Files are written atomically (see platform/FileIO.h): a crash, a full disk or a file-size limit
// leaves the previous or the new file, never a torn or empty one. A save that fails is logged, the
// record in memory stays as it is, and the save is pending: RetryPendingSave() (the flusher calls
// it every second) writes it once the disk takes it, and the executable's exit status says when
// it never did. Everything runs on the main thread. Without an installed data folder the calls
// log an error and touch no file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "engine/core/ClassState.h"

class SaveData;

struct SaveLoadManager {
    static constexpr std::string_view kFileName = "SaveFile.json";
    // The record is a few kilobytes (the avatar picture is the largest field); a larger file is
    // not one the game wrote.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    static std::string GetFilePath();
    static std::string JsonConvertor();
    static std::string GetHashedData(std::string_view contents);
    static void SaveGame();
    static void LoadGame();
    static void ResetSavedGame();

    // The record's text as saved and hashed (one serialiser for both, so the game's own files
    // always pass their check).
    static std::string PrettyJson(const SaveData& record);

    // Whether the last save failed (or was refused), so the file is older than the record.
    static bool savePending() { return pending_; }
    // Saves again when a save is pending; false while it still fails.
    static bool RetryPendingSave();
    // Why the last save failed; empty after a successful one.
    static const std::string& lastSaveError() { return lastError_; }

    static void ResetClassState() {
        pending_ = false;
        lastError_.clear();
        unreadable_.clear();
    }
    LR_CLASS_STATE(SaveLoadManager);

  private:
    static void failSave(std::string error);

    static inline bool pending_ = false;
    static inline std::string lastError_;
    static inline std::string unreadable_;  // the path that could not be read at load
};
