// PlayerPrefs — the game's door to the preference store: static calls that forward to the store the
// executable (or a test) has installed.
//
//   platform::PreferenceStore store(dataFolder / platform::PreferenceStore::kFileName);
//   platform::PlayerPrefsInstaller installed(store);   // for the lifetime of the game or test
//   ...
//   platform::PlayerPrefs::SetInt("Keys", platform::PlayerPrefs::GetInt("Keys") + 1);
//
// Installers nest: destroying one puts back the store that was installed before it. With no store
// installed every call logs an error; reads yield their defaults and writes are dropped.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/PreferenceStore.h"

namespace platform {

struct PlayerPrefs {
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static void SetInt(std::string_view key, std::int32_t value);
    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    // Flushes the store to disk now. Returns false when that failed (the failure is logged).
    static bool Save();

    // The installed store, or null.
    static PreferenceStore* installed();
};

// Installs a store behind PlayerPrefs for its own lifetime.
class PlayerPrefsInstaller {
  public:
    explicit PlayerPrefsInstaller(PreferenceStore& store);
    ~PlayerPrefsInstaller();
    PlayerPrefsInstaller(const PlayerPrefsInstaller&) = delete;
    PlayerPrefsInstaller& operator=(const PlayerPrefsInstaller&) = delete;

  private:
    PreferenceStore* previous_;
};

}  // namespace platform
