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
// A file that cannot be read as a store (not JSON, not an object, a value that is neither a 32-bit
// integer nor a string) is reported to the error log, moved aside to "<file>.damaged" for
// inspection, and the store starts empty. Nothing here throws.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <variant>

namespace platform {

class PreferenceStore {
  public:
    static constexpr std::string_view kFileName = "prefs.json";
    static constexpr std::string_view kDamagedSuffix = ".damaged";

    explicit PreferenceStore(std::filesystem::path file);
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;

    std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0) const;
    void SetInt(std::string_view key, std::int32_t value);
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    void SetString(std::string_view key, std::string_view value);
    bool HasKey(std::string_view key) const;
    void DeleteKey(std::string_view key);

    // Writes the store to its file when anything changed since the last save. Returns false (and
    // logs why) when the file could not be written; the changes stay in memory and a later Save
    // tries again.
    bool Save();

    const std::filesystem::path& file() const { return file_; }
    bool hasUnsavedChanges() const { return dirty_; }

  private:
    using Value = std::variant<std::int32_t, std::string>;

    void load();
    void setAside(std::string_view reason);
    std::string serialise() const;

    std::filesystem::path file_;
    std::map<std::string, Value, std::less<>> values_;
    bool dirty_ = false;
};

}  // namespace platform
