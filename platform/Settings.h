// Settings — the game's configuration: one flat JSON object of named values, read at start from
// the file given by --config. Every value has a documented default at its place of use, so an
// absent file, an absent key or a value of the wrong type all fall back to that default.
//
//   auto settings = platform::Settings::LoadFile("lanerush.json", error);   // nullopt + error
//   int port = settings->GetInt("database.port", 9000);
//
// Example file:   { "network.reachability": "none", "saveFile.passwordSalt": "Sandbank" }
//
// Keys are dotted names ("area.name"). Secrets such as API keys belong in this file, never in the
// code; the values built into the code are the documented defaults only.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace platform {

class Settings {
  public:
    // No values: every lookup yields its default.
    Settings() = default;
    // `values` must be a JSON object; anything else gives empty settings.
    explicit Settings(nlohmann::json values);

    // A config file is a few kilobytes of names and addresses; anything larger is refused before
    // it is parsed (a parsed JSON document takes several times its size in memory).
    static constexpr std::size_t kMaxFileBytes = 1u << 20;

    // Reads a config file. On failure (unreadable, a folder, larger than kMaxFileBytes, not JSON,
    // not an object) returns nothing and fills `error`.
    static std::optional<Settings> LoadFile(const std::filesystem::path& file, std::string& error);
    static std::optional<Settings> FromText(std::string_view text, std::string& error);

    bool Has(std::string_view key) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;
    int GetInt(std::string_view key, int defaultValue) const;
    double GetDouble(std::string_view key, double defaultValue) const;
    bool GetBool(std::string_view key, bool defaultValue) const;
    std::vector<std::string> GetStringList(std::string_view key,
                                           const std::vector<std::string>& defaultValue) const;

    // Sets or replaces one value (start-up overrides, tests).
    void Set(std::string_view key, nlohmann::json value);

  private:
    const nlohmann::json* find(std::string_view key,
                               bool (nlohmann::json::*isKind)() const noexcept) const;

    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace platform
