// PreferenceStore — the player's small key-value store: 32-bit integers and strings by key, kept in
// one JSON file in the data folder.
//
//   PreferenceStore prefs(dataFolder / PreferenceStore::kFileName);  // reads the file if present
//   prefs.SetInt("CoinsEarned", prefs.GetInt("CoinsEarned") + 10);
//   prefs.Save();                                                     // durable from here on
//
// A key holds one value, an integer or a string; writing the other kind replaces it, and reading
// the wrong kind (or an absent key) yields the caller's default. Writes change memory only; Save()
// writes the whole store atomically (see FileIO.h), so a crash at any moment leaves the previous or
// the new file, never a torn one. The destructor saves unsaved changes.
//
// Damage is repaired with as little loss as possible:
//  - an entry whose value is neither a 32-bit integer nor a string (a fraction, true, null, an
//    array, a number beyond 32 bits) is logged and dropped alone; every other entry is kept, the
//    file as it was is copied aside, and the next save writes the cleaned store;
//  - a file that is not a JSON object at all (cut short, garbage, too large) is moved aside and the
//    store starts empty.
// Files kept aside get a numbered name, "<file>.damaged.<n>" (see FileBackup.h), so a later
// damage never overwrites the copy of an earlier one.
//
// A file that exists but cannot be read (no permission, a folder in its place, an I/O error) is not
// damaged: it is reported plainly and left alone, the store starts empty, and Save() refuses to
// write over it for the rest of the run. Nothing here throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

#include "platform/Flushable.h"

namespace platform {

class PreferenceStore final : public Flushable {
  public:
    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr std::string_view kDamagedSuffix = ".damaged";

    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore() override;
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int32_t value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Writes the store to its file when anything changed since the last save. Returns false (and
    // logs why, once per distinct reason) when the file could not be written; the changes stay in
    // memory and a later Save tries again.
    bool Save() override;

    // Files larger than this are not a store the game wrote: they count as damaged.
    static constexpr std::size_t kMaxFileBytes = 64u << 20;

    const std::filesystem::path& file() const { return file_; }
    bool hasUnsavedChanges() const override { return dirty_; }
    // False when the file could not be read at start, so the store never writes over it.
    bool canSave() const { return unreadable_.empty(); }
    // Why the last Save failed; empty after a successful one.
    const std::string& lastError() const { return lastError_; }

  private:
    using Value = std::variant<std::int32_t, std::string>;

    void load();
    void loadEntries(const std::string& text);
    void setAside(std::string_view reason);
    bool fail(std::string error);
    std::string serialise() const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
    std::string unreadable_;  // why the file could not be read at start
    std::string lastError_;
};

}  // namespace platform
