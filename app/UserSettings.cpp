/*
 * Tries one source and never falls from the flag to the config folder. With a flag, the file loads
 * or the result is nullopt. Without one, there is a result in every case, with default settings
 * unless the file loads.
 */
#include "app/UserSettings.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

namespace app {

std::optional<LoadedSettings> LoadUserSettings(const std::string& configFlag,
                                               const platform::EnvironmentPaths& env) {
    std::string error;
    if (!configFlag.empty()) {
        auto settings = platform::Settings::LoadFile(configFlag, error);
        if (!settings) {
            std::fprintf(stderr, "lanerush: --config: %s\n", error.c_str());
            return std::nullopt;
        }
        return LoadedSettings{std::move(*settings), configFlag, configFlag};
    }
    const auto file = platform::ResolveConfigFile(env);
    std::error_code ec;
    if (!file) return LoadedSettings{};
    // Nothing was read, so `file` stays empty while storeTo is set. exists() also gives false when
    // the check itself fails, without a message.
    if (!std::filesystem::exists(*file, ec)) return LoadedSettings{{}, {}, file->string()};
    auto settings = platform::Settings::LoadFile(*file, error);
    if (!settings) {
        std::fprintf(stderr,
                     "lanerush: the settings in %s were not used (%s); using the defaults\n",
                     file->c_str(), error.c_str());
        return LoadedSettings{{}, {}, file->string()};
    }
    return LoadedSettings{std::move(*settings), file->string(), file->string()};
}

}  // namespace app
