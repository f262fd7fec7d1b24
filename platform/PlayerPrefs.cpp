/*
 * Forwards the static preference calls to the store gInstalled points at. StoreFor hands out that
 * pointer and logs when it is null, so each call only decides what to return without a store.
 * PlayerPrefsInstaller swaps the pointer for its own lifetime and does not own the store, which
 * must outlive it.
 */
#include "platform/PlayerPrefs.h"

#include "engine/core/Log.h"

namespace platform {

namespace {

// The store behind the facade; set only by PlayerPrefsInstaller.
PreferenceStore* gInstalled = nullptr;

// The error names the operation and, unless it is empty, the key; Save passes an empty key because
// it has none.
PreferenceStore* StoreFor(std::string_view operation, std::string_view key) {
    if (!gInstalled) {
        if (key.empty())
            engine::Debug::LogError("PlayerPrefs.", operation,
                                    ": no preference store is installed");
        else
            engine::Debug::LogError("PlayerPrefs.", operation, "(\"", key,
                                    "\"): no preference store is installed");
    }
    return gInstalled;
}

}  // namespace

std::int32_t PlayerPrefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    auto* store = StoreFor("GetInt", key);
    return store ? store->GetInt(key, defaultValue) : defaultValue;
}

void PlayerPrefs::SetInt(std::string_view key, std::int32_t value) {
    if (auto* store = StoreFor("SetInt", key)) store->SetInt(key, value);
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto* store = StoreFor("GetString", key);
    return store ? store->GetString(key, defaultValue) : std::string(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    if (auto* store = StoreFor("SetString", key)) store->SetString(key, value);
}

bool PlayerPrefs::HasKey(std::string_view key) {
    auto* store = StoreFor("HasKey", key);
    return store && store->HasKey(key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    if (auto* store = StoreFor("DeleteKey", key)) store->DeleteKey(key);
}

bool PlayerPrefs::Save() {
    auto* store = StoreFor("Save", "");
    return store && store->Save();
}

PreferenceStore* PlayerPrefs::installed() {
    return gInstalled;
}

// previous_ takes the old pointer before the body overwrites it. Installers must end in reverse
// order: with A installed first and B second, ending A first would leave nothing installed while B
// still lives.
PlayerPrefsInstaller::PlayerPrefsInstaller(PreferenceStore& store) : previous_(gInstalled) {
    gInstalled = &store;
}

PlayerPrefsInstaller::~PlayerPrefsInstaller() {
    gInstalled = previous_;
}

}  // namespace platform
