// The real local peers for the online tests: the authentication emulator and the realtime-database
// REST server, started once for the whole peer test program by tools/peers/start_peers.py on free
// loopback ports, and stopped at its end. If they cannot start, every test fails (none is skipped).
//
// OnlineFixture gives each test a headless engine (so the HTTP service pumps each frame), a
// preference store and data folder of its own, the settings that point the game at the peers, an
// empty database and no accounts.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "platform/Settings.h"
#include "tests/platform/TempFolder.h"

namespace peertest {

struct PeerConfig {
    std::string authHost;     // "127.0.0.1:PORT"
    std::string databaseUrl;  // "http://127.0.0.1:PORT/"
    platform::Settings settings;
};

// Nothing when the peers are not running (the environment has already failed the run).
const PeerConfig* Peers();

// Plain blocking calls to the peers for setting up and checking, outside the game's client.
std::string PeerGet(const std::string& url);
void PeerSend(const std::string& method, const std::string& url, const std::string& body);
// The emulator's latest SMS code for a phone number, "" when none.
std::string LatestPhoneCode(const std::string& phoneNumber);
// The emulator's out-of-band codes (password reset, verification) for an e-mail, as JSON text.
std::string OobCodesFor(const std::string& email);

class OnlineFixture : public ::testing::Test {
  protected:
    OnlineFixture();
    ~OnlineFixture() override;

    void frames(int n);
    // Runs frames until `done` (at most about 20 s of frames that each wait a little for the
    // peers); true when it held.
    bool until(const std::function<bool()>& done);

    platformtest::TempFolder folder_;
    platform::PreferenceStore store_;
    platform::PlayerPrefsInstaller installed_;
    std::unique_ptr<platform::ApplicationServices> services_;
    engine::Engine eng;
};

}  // namespace peertest
