/*
 * Routes the static Application calls to the ApplicationServices object created last, which each
 * constructor installs and each destructor takes back out. Links are resolved before the opener
 * sees them, and changed settings go to memory first and then to the file. Calls made with nothing
 * installed log an error or fall back to a default.
 */
#include "platform/Application.h"

#include <cstdio>

#include "engine/core/Log.h"
#include "platform/SettingsFile.h"

namespace platform {

namespace {

// Top of a stack linked through previous_; null while no services exist.
ApplicationServices* gCurrent = nullptr;

// Links come from settings and downloaded promotion documents; escape anything unprintable so a
// refused link cannot forge lines in the log.
std::string Printable(std::string_view text) {
    std::string out;
    for (const char c : text.substr(0, 512)) {
        // Made unsigned so that bytes from 0x80 up compare as large values and print as two hex
        // digits: a newline becomes \x0A.
        const auto u = static_cast<unsigned char>(c);
        if (u >= 0x20 && u < 0x7F) {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        }
    }
    if (text.size() > 512) out += "...";
    return out;
}

}  // namespace

// A null opener is replaced, so linkOpener() can always dereference. The reachability override is
// parsed here once, from the settings_ member; changing that setting later does not alter
// reachability().
ApplicationServices::ApplicationServices(std::filesystem::path dataFolder, Settings settings,
                                         std::unique_ptr<LinkOpener> linkOpener)
    : dataFolder_(std::move(dataFolder)),
      settings_(std::move(settings)),
      linkOpener_(linkOpener ? std::move(linkOpener) : std::make_unique<RecordingLinkOpener>()),
      reachabilityOverride_(
          ParseReachabilityOverride(settings_.GetString(kReachabilitySetting, "auto"))),
      previous_(gCurrent) {
    gCurrent = this;
}

// Services must be destroyed in reverse order of creation, or gCurrent would go back to the wrong
// object.
ApplicationServices::~ApplicationServices() {
    gCurrent = previous_;
}

ApplicationServices* ApplicationServices::currentOrNull() {
    return gCurrent;
}

NetworkReachability ApplicationServices::reachability() {
    return reachabilityOverride_ ? *reachabilityOverride_ : probe_.Current();
}

std::string Application::persistentDataPath() {
    if (!gCurrent) {
        engine::Debug::LogError("Application.persistentDataPath: no data folder is installed");
        return {};
    }
    return gCurrent->dataFolder().string();
}

bool Application::OpenURL(std::string_view url) {
    const std::optional<std::string> target = ResolveOutboundLink(url);
    if (!target) {
        engine::Debug::LogError("OpenURL refused \"", Printable(url),
                                "\": only http, https and market://details?id= links are opened");
        return false;
    }
    if (!gCurrent) {
        engine::Debug::LogError("OpenURL: no link opener is installed");
        return false;
    }
    if (!gCurrent->linkOpener().Open(*target)) {
        engine::Debug::LogError("OpenURL: could not start the browser for ", *target);
        return false;
    }
    return true;
}

NetworkReachability Application::internetReachability() {
    if (gCurrent) return gCurrent->reachability();
    return ReachabilityFromInterfaces(ListNetworkInterfaces());
}

bool ApplicationServices::ChangeSetting(std::string_view key, nlohmann::json value,
                                        std::string& error) {
    // The value is passed on unmoved because the file write below needs it again.
    settings_.Set(key, value);
    if (settingsFile_.empty()) return true;
    return StoreSettingInFile(settingsFile_, key, value, error);
}

bool Application::ChangeSetting(std::string_view key, nlohmann::json value) {
    if (!gCurrent) {
        engine::Debug::LogError("Application.ChangeSetting: no settings are installed");
        return false;
    }
    std::string error;
    if (gCurrent->ChangeSetting(key, std::move(value), error)) return true;
    // The value is already in memory at this point; false only tells the caller that it will not
    // outlast the session.
    engine::Debug::LogError("Setting ", key, " kept for this session only: ", error);
    return false;
}

const Settings& Application::settings() {
    // Static, so the returned reference stays valid after the call.
    static const Settings kEmpty;
    return gCurrent ? gCurrent->settings() : kEmpty;
}

}  // namespace platform
