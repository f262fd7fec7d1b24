// SettingsFile — the player's changes written back into the settings file the game read at start.
//
//   std::string error;
//   platform::StoreSettingInFile(configFile, "accessibility.reducedMotion", true, error);
//
// The file is read, the one key set (or replaced), and the whole written back atomically, every
// other value and the order of the keys kept as the player left them. A missing file is created
// (with its folder). A file that is there but is not a JSON object (a typo, a stray paste) is not
// the game's to repair: it is left exactly as it is and the change is refused with the reason, so
// nothing the player wrote is lost.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform {

bool StoreSettingInFile(const std::filesystem::path& file, std::string_view key,
                        const nlohmann::json& value, std::string& error);

}  // namespace platform
