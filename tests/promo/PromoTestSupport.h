// Shared helpers for the promotion tests: a headless engine with the HTTP client, a preference
// store in a temporary folder, settings of the test's choosing, a controller on its own object
// (no scenes), and a loopback HTTP server that records what it was asked.
#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <httplib.h>

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "platform/Application.h"
#include "platform/PlayerPrefs.h"
#include "platform/PreferenceStore.h"
#include "platform/http/HttpService.h"
#include "promo/AdManager.h"
#include "tests/platform/TempFolder.h"

namespace promotest {

// A server on 127.0.0.1 (a free port) running on its own thread until the object dies.
class LoopbackServer {
  public:
    LoopbackServer() {
        server.set_keep_alive_max_count(1);  // one request per connection: stop() returns at once
        port_ = server.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server.listen_after_bind(); });
        while (!server.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ~LoopbackServer() {
        server.stop();
        if (thread_.joinable()) thread_.join();
    }
    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    void record(const httplib::Request& req) {
        std::lock_guard lock(mutex_);
        requests_.push_back(req.path + (req.params.empty() ? "" : "?"));
        params_.push_back(req.params);
    }
    std::vector<std::string> paths() {
        std::lock_guard lock(mutex_);
        return requests_;
    }
    std::vector<httplib::Params> params() {
        std::lock_guard lock(mutex_);
        return params_;
    }

    httplib::Server server;

  private:
    int port_ = 0;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::string> requests_;
    std::vector<httplib::Params> params_;
};

class PromoFixture : public ::testing::Test {
  protected:
    explicit PromoFixture(platform::Settings settings = Online())
        : store_(folder_ / "prefs.json"),
          installed_(store_),
          services_(folder_.path(), std::move(settings),
                    std::make_unique<platform::RecordingLinkOpener>()),
          eng(Config()) {
        engine::ResetAllClassState();
        eng.AddSubsystem<engine::TweenSystem>();
        http = &eng.AddSubsystem<platform::http::HttpService>().client();
    }
    ~PromoFixture() override {
        eng.Shutdown();
        engine::ResetAllClassState();
    }

    static platform::Settings Online() {
        platform::Settings s;
        s.Set("network.reachability", "local");
        return s;
    }
    static platform::Settings Offline() {
        platform::Settings s;
        s.Set("network.reachability", "none");
        return s;
    }
    static engine::EngineConfig Config() {
        engine::EngineConfig c;
        c.headless = true;
        c.seed = 5;
        return c;
    }

    // A started controller that does not hand over to the menu (there are no scenes here).
    AdManager& makeController() {
        auto* obj = engine::GameObject::Create("AdManager");
        auto* ads = obj->AddComponent<AdManager>();
        ads->IsMenuLoaded = true;
        platform::PlayerPrefs::SetString("IsGotWelcomeGift", "true");
        frames(1);
        return *ads;
    }

    void frames(int n, float dt = 1.f / 60.f) {
        for (int i = 0; i < n; ++i) eng.RunFrame(dt);
    }
    // Runs game time forward by `s` seconds in quarter-second frames.
    void seconds(float s) {
        const int n = static_cast<int>(s / 0.25f + 0.5f);
        frames(n, 0.25f);
    }
    // Runs frames (sleeping a little between them, the server is real) until `done` holds, at
    // most `limit` frames; returns whether it held.
    bool pumpUntil(const std::function<bool()>& done, int limit = 400) {
        for (int i = 0; i < limit && !done(); ++i) {
            eng.RunFrame(1.f / 60.f);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return done();
    }
    std::vector<std::string> linksOpened() const {
        auto& opener = dynamic_cast<platform::RecordingLinkOpener&>(
            platform::ApplicationServices::currentOrNull()->linkOpener());
        return opener.opened();
    }

    platformtest::TempFolder folder_;
    platform::PreferenceStore store_;
    platform::PlayerPrefsInstaller installed_;
    platform::ApplicationServices services_;
    engine::Engine eng;
    platform::http::HttpClient* http = nullptr;
};

}  // namespace promotest
