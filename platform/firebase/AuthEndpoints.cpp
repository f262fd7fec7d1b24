/*
 * Builds the service addresses from the settings. The account URLs share one base, which is either
 * the service's own host over https or the emulator over http with that host as the first path
 * segment.
 */
#include "platform/firebase/AuthEndpoints.h"

#include "platform/rest/PathKey.h"

namespace platform::firebase {
namespace {

std::string Base(const AuthEndpoints& e, std::string_view host) {
    if (e.emulated()) return "http://" + e.emulatorHost + "/" + std::string(host);
    return "https://" + std::string(host);
}

}  // namespace

AuthEndpoints AuthEndpoints::FromSettings(const Settings& settings) {
    AuthEndpoints e;
    e.apiKey = settings.GetString("online.apiKey", "");
    // A refused emulator host becomes empty, so emulated() is false and calls go to the service's
    // own hosts.
    e.emulatorHost = settings.GetString("online.emulatorHost", "");
    // A host setting holding a path or query would redirect the calls elsewhere.
    if (e.emulatorHost.find_first_of("/?#@ ") != std::string::npos) e.emulatorHost.clear();
    return e;
}

std::string AuthEndpoints::AccountsUrl(std::string_view operation) const {
    return Base(*this, "identitytoolkit.googleapis.com") + "/v1/" + std::string(operation) +
           "?key=" + rest::UrlEncode(apiKey);
}

std::string AuthEndpoints::TokenUrl() const {
    return Base(*this, "securetoken.googleapis.com") + "/v1/token?key=" + rest::UrlEncode(apiKey);
}

std::string DatabaseUrlFromSettings(const Settings& settings) {
    std::string url = settings.GetString("online.databaseUrl", "");
    // The scheme test is case-sensitive, and an unset value fails it too.
    if (!url.starts_with("http://") && !url.starts_with("https://")) return {};
    if (url.find_first_of("?# ") != std::string::npos) return {};
    // The address ends in exactly the slash it had or the one added here, so a relative path can
    // be appended directly.
    if (!url.ends_with('/')) url += '/';
    return url;
}

}  // namespace platform::firebase
