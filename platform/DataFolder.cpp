/*
 * Works out the data, config and cache locations from a snapshot of the environment, then creates
 * the data folder. The Resolve functions read only their arguments and never touch the disk, so
 * they can be run with made-up paths. CreateDataFolder is the step that changes the file system.
 */
#include "platform/DataFolder.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <system_error>

namespace platform {

EnvironmentPaths EnvironmentPaths::FromProcess() {
    EnvironmentPaths env;
    if (const char* xdg = std::getenv("XDG_DATA_HOME")) env.xdgDataHome = xdg;
    if (const char* xdg = std::getenv("XDG_CONFIG_HOME")) env.xdgConfigHome = xdg;
    if (const char* xdg = std::getenv("XDG_CACHE_HOME")) env.xdgCacheHome = xdg;
    // A HOME that is set but empty is treated like an unset one and falls through to the password
    // database.
    if (const char* home = std::getenv("HOME"); home && *home) {
        env.home = home;
    } else if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir) {
        env.home = pw->pw_dir;
    }
    return env;
}

std::optional<std::filesystem::path> ResolveDataFolder(std::string_view dataDirFlag,
                                                       const EnvironmentPaths& env) {
    // The flag wins over everything and is taken as given, even when relative.
    if (!dataDirFlag.empty()) return std::filesystem::path(dataDirFlag);
    const std::filesystem::path xdg(env.xdgDataHome);
    // An unset variable gives an empty path, which is not absolute, so this one test covers both
    // unset and relative values.
    if (xdg.is_absolute()) return xdg / kDataFolderName;
    if (env.home.empty()) return std::nullopt;
    return std::filesystem::path(env.home) / ".local" / "share" / kDataFolderName;
}

std::optional<std::filesystem::path> ResolveConfigFile(const EnvironmentPaths& env) {
    const std::filesystem::path xdg(env.xdgConfigHome);
    if (xdg.is_absolute()) return xdg / kDataFolderName / kConfigFileName;
    if (env.home.empty()) return std::nullopt;
    return std::filesystem::path(env.home) / ".config" / kDataFolderName / kConfigFileName;
}

std::optional<std::filesystem::path> ResolveCacheFolder(const EnvironmentPaths& env) {
    const std::filesystem::path xdg(env.xdgCacheHome);
    if (xdg.is_absolute()) return xdg / kDataFolderName;
    if (env.home.empty()) return std::nullopt;
    return std::filesystem::path(env.home) / ".cache" / kDataFolderName;
}

bool CreateDataFolder(const std::filesystem::path& folder, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // An existing folder is accepted as it is, and its permissions are left alone.
    if (fs::is_directory(folder, ec)) return true;
    ec.clear();  // "does not exist" is the case handled below, not a failure
    // Parents are made with the default mode (as mkdir -p does); the game's own folder is private.
    if (folder.has_parent_path()) fs::create_directories(folder.parent_path(), ec);
    if (!ec) fs::create_directory(folder, ec);
    // Set explicitly because the mode from create_directory depends on the process umask.
    if (!ec) fs::permissions(folder, fs::perms::owner_all, fs::perm_options::replace, ec);
    // A second error code keeps the first failure's message in ec for the report below.
    std::error_code checked;
    if (ec || !fs::is_directory(folder, checked)) {
        error = "cannot create data folder " + folder.string() + (ec ? ": " + ec.message() : "");
        return false;
    }
    return true;
}

}  // namespace platform
