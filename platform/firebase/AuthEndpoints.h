// AuthEndpoints — where the account service answers, from the settings.
//
//   online.apiKey        the project's web API key (required: without it nothing online is sent)
//   online.emulatorHost  "" for the service's own hosts; "127.0.0.1:9099" sends every call to
//                        http://127.0.0.1:9099/<the service's host>/..., as the local emulator
//                        wants
//   online.databaseUrl   the realtime database's base address, ending in "/"
//
// The API key travels percent-encoded in the query, so no character of it can change the address.
#pragma once

#include <string>
#include <string_view>

#include "platform/Settings.h"

namespace platform::firebase {

struct AuthEndpoints {
    std::string apiKey;
    std::string emulatorHost;

    static AuthEndpoints FromSettings(const Settings& settings);
    bool configured() const { return !apiKey.empty(); }
    bool emulated() const { return !emulatorHost.empty(); }
    // "accounts:signUp" -> ".../v1/accounts:signUp?key=..."
    std::string AccountsUrl(std::string_view operation) const;
    std::string TokenUrl() const;
};

// The database base address from the settings, with a "/" added when it lacks one; "" when unset
// or not an http(s) address.
std::string DatabaseUrlFromSettings(const Settings& settings);

}  // namespace platform::firebase
