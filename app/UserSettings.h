// UserSettings — where the game's settings come from at start.
//
//   auto loaded = app::LoadUserSettings(options.configFile);   // nothing: a usage error, printed
//   loaded->settings.GetBool("window.fullscreen", false);
//   loaded->file;                                              // the file read, or empty
//
// --config names the file, and a file that cannot be used is a usage error like any bad flag.
// Without the flag the user's config folder may hold one ($XDG_CONFIG_HOME/lanerush/config.json,
// see platform/DataFolder.h): a missing file means the defaults, and a broken one is reported and
// left exactly as it is while the game starts with the defaults, so a typo never locks the player
// out of the game and nothing of the file is lost.
#pragma once

#include <optional>
#include <string>

#include "platform/DataFolder.h"
#include "platform/Settings.h"

namespace app {

struct LoadedSettings {
    platform::Settings settings;
    std::string file;  // the file the settings were read from; empty for the defaults
    // The file the player's changes in the game go to: the --config file, else the config
    // folder's file (made on the first change); empty when there is no config folder.
    std::string storeTo;
};

std::optional<LoadedSettings> LoadUserSettings(const std::string& configFlag,
                                               const platform::EnvironmentPaths& env);

}  // namespace app
