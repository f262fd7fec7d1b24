// Application — the app-level services the game asks for by static call: the data folder, opening
// a link, network reachability, quitting, and the settings read at start.
//
// The executable (or a test) creates one ApplicationServices for its lifetime; while it lives, the
// static Application calls use it. Services nest like the engine: destroying one reinstates the
// one created before it.
//
//   platform::ApplicationServices services(dataFolder, std::move(settings),
//                                          std::make_unique<platform::DesktopLinkOpener>());
//   platform::Application::OpenURL("market://details?id=com.example.game");  // opens the web page
//
// Without installed services the data folder is empty (and logged as an error), links are refused,
// reachability is probed directly and the settings are empty (every lookup yields its default).
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/LinkOpener.h"
#include "platform/Reachability.h"
#include "platform/Settings.h"

namespace platform {

class ApplicationServices {
  public:
    ApplicationServices(std::filesystem::path dataFolder, Settings settings,
                        std::unique_ptr<LinkOpener> linkOpener);
    ~ApplicationServices();
    ApplicationServices(const ApplicationServices&) = delete;
    ApplicationServices& operator=(const ApplicationServices&) = delete;

    static ApplicationServices* currentOrNull();

    const std::filesystem::path& dataFolder() const { return dataFolder_; }
    const Settings& settings() const { return settings_; }
    LinkOpener& linkOpener() { return *linkOpener_; }
    NetworkReachability reachability();
    // The settings file a change made in the game is written to (empty: changes stay in memory).
    void SetSettingsFile(std::filesystem::path file) { settingsFile_ = std::move(file); }
    const std::filesystem::path& settingsFile() const { return settingsFile_; }
    // Sets one value in memory and, when there is a settings file, in the file (see
    // SettingsFile.h). False with `error` filled when the file could not take it; the value in
    // memory is set either way, so the game follows the player's choice for this session.
    bool ChangeSetting(std::string_view key, nlohmann::json value, std::string& error);

  private:
    std::filesystem::path dataFolder_;
    Settings settings_;
    std::unique_ptr<LinkOpener> linkOpener_;
    std::filesystem::path settingsFile_;
    std::optional<NetworkReachability> reachabilityOverride_;
    ReachabilityProbe probe_;
    ApplicationServices* previous_;
};

struct Application {
    // The folder for the player's files (preferences, save file), as text.
    static std::string persistentDataPath();
    // Opens an http / https / store link; anything else is refused with an error in the log.
    // Returns whether a browser was asked to open it.
    static bool OpenURL(std::string_view url);
    static NetworkReachability internetReachability();
    // Asks the running engine to stop after the current frame.
    static void Quit();
    static const Settings& settings();
    // A setting the player changed in the game: kept for the session and stored in the settings
    // file. False (and logged) when it could not be stored.
    static bool ChangeSetting(std::string_view key, nlohmann::json value);
};

}  // namespace platform
