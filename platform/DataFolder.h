// DataFolder — where the game keeps the player's files (preferences, the save file).
//
//   auto folder = platform::ResolveDataFolder(dataDirFlag,
//   platform::EnvironmentPaths::FromProcess()); if (!folder || !platform::CreateDataFolder(*folder,
//   error)) { report error; exit }
//
// Order: the --data-dir value when given; else $XDG_DATA_HOME/lanerush when that is an absolute
// path (relative values are ignored, as the XDG rules say); else $HOME/.local/share/lanerush, HOME
// coming from the password database when the variable is unset.
//
// The settings file read when no --config is given follows the same rules one folder over:
// $XDG_CONFIG_HOME/lanerush/config.json, else ~/.config/lanerush/config.json.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

struct EnvironmentPaths {
    std::string xdgDataHome;    // empty when unset
    std::string home;           // empty when unknown
    std::string xdgConfigHome;  // empty when unset
    std::string xdgCacheHome;   // empty when unset
    static EnvironmentPaths FromProcess();
};

inline constexpr std::string_view kDataFolderName = "lanerush";

// Nothing when no folder can be worked out (no flag, no usable XDG folder, no home).
std::optional<std::filesystem::path> ResolveDataFolder(std::string_view dataDirFlag,
                                                       const EnvironmentPaths& env);

inline constexpr std::string_view kConfigFileName = "config.json";

// The settings file of the user's config folder; nothing when there is no usable folder. The file
// need not exist.
std::optional<std::filesystem::path> ResolveConfigFile(const EnvironmentPaths& env);

// The user's cache folder for the game: $XDG_CACHE_HOME/lanerush, else ~/.cache/lanerush.
std::optional<std::filesystem::path> ResolveCacheFolder(const EnvironmentPaths& env);

// Creates the folder and its parents (owner-only access for new folders). False with `error`
// filled when it cannot be created or is not a folder.
bool CreateDataFolder(const std::filesystem::path& folder, std::string& error);

}  // namespace platform
