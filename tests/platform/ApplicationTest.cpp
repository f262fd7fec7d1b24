/*
 * Checks how the platform layer answers with and without its services installed.
 * ApplicationServices objects work as a stack: the newest supplies the data folder and settings,
 * and its destruction brings back the one before. Reachability is tested in two parts, first the
 * pure rule over a list of interfaces, then the setting that overrides it. Scoped logs catch the
 * messages expected when something is absent or unknown.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "platform/Application.h"
#include "platform/Reachability.h"

namespace {

using platform::Application;
using platform::ApplicationServices;
using platform::NetworkInterfaceInfo;
using platform::NetworkReachability;

TEST(PlatformApplication, ServicesNestAndProvideTheDataFolderAndSettings) {
    {
        engine::ScopedMemoryLog log;
        // Runs before any services exist, so the path is empty and an error is logged instead of a
        // crash.
        EXPECT_EQ(Application::persistentDataPath(), "");
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "no data folder is installed"));
    }
    platform::Settings outerSettings;
    outerSettings.Set("x", 1);
    ApplicationServices outer("/data/outer", std::move(outerSettings), nullptr);
    {
        ApplicationServices inner("/data/inner", {}, nullptr);
        EXPECT_EQ(Application::persistentDataPath(), "/data/inner");
        // The inner settings replace the outer ones and are not layered over them: x is 1 outside,
        // yet here the default 0 comes back.
        EXPECT_EQ(Application::settings().GetInt("x", 0), 0);
    }
    // The inner object has just gone out of scope, so the outer folder and its x = 1 are visible
    // again.
    EXPECT_EQ(Application::persistentDataPath(), "/data/outer");
    EXPECT_EQ(Application::settings().GetInt("x", 0), 1);
}

TEST(PlatformApplication, QuitAsksTheRunningEngineToStop) {
    {
        engine::ScopedMemoryLog log;
        // No engine has been created yet, so the request has no receiver and only a warning is
        // logged.
        Application::Quit();
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "no engine is running"));
    }
    engine::Engine eng;
    EXPECT_FALSE(eng.quitRequested());
    Application::Quit();
    EXPECT_TRUE(eng.quitRequested());
}

TEST(PlatformReachability, LocalNetworkNeedsAnInterfaceOtherThanLoopbackThatIsUp) {
    // Judging by the names and cases, the three flags mean up, loopback and has an address, in
    // that order. Each of the other three differs from the ethernet entry in a single flag, so
    // each rules out one reason.
    const NetworkInterfaceInfo loopback{true, true, true};
    const NetworkInterfaceInfo ethernet{true, false, true};
    const NetworkInterfaceInfo ethernetDown{false, false, true};
    const NetworkInterfaceInfo linkOnly{true, false, false};
    struct Case {
        const char* what;
        std::vector<NetworkInterfaceInfo> interfaces;
        NetworkReachability expected;
    };
    // The last case lists the usable interface after two unusable ones, so a rule that judged only
    // the first entry would fail.
    const std::vector<Case> cases = {
        {"nothing", {}, NetworkReachability::NotReachable},
        {"loopback only", {loopback}, NetworkReachability::NotReachable},
        {"cable unplugged", {loopback, ethernetDown}, NetworkReachability::NotReachable},
        {"no address yet", {loopback, linkOnly}, NetworkReachability::NotReachable},
        {"connected",
         {loopback, ethernetDown, ethernet},
         NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(platform::ReachabilityFromInterfaces(c.interfaces), c.expected);
    }
}

TEST(PlatformReachability, TheConfigOverridesTheProbe) {
    const std::vector<std::pair<std::string, NetworkReachability>> cases = {
        {"none", NetworkReachability::NotReachable},
        {"carrier", NetworkReachability::ReachableViaCarrierDataNetwork},
        {"local", NetworkReachability::ReachableViaLocalAreaNetwork},
    };
    for (const auto& [word, expected] : cases) {
        SCOPED_TRACE(word);
        platform::Settings settings;
        settings.Set(platform::kReachabilitySetting, word);
        // Lives for one iteration, so each word is tested with services of its own.
        ApplicationServices services("/unused", std::move(settings), nullptr);
        EXPECT_EQ(Application::internetReachability(), expected);
    }

    // Installed before the services are built, because the warning is checked before reachability
    // is ever asked for.
    engine::ScopedMemoryLog log;
    platform::Settings settings;
    settings.Set(platform::kReachabilitySetting, "wifi");
    ApplicationServices services("/unused", std::move(settings), nullptr);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "unknown value \"wifi\""));
    // Falls back to the probe, which gives the same answer as asking the system directly.
    EXPECT_EQ(Application::internetReachability(),
              platform::ReachabilityFromInterfaces(platform::ListNetworkInterfaces()));
}

}  // namespace
