/*
 * Launches the local servers as a child process, waits for the JSON file in which the script
 * publishes their addresses, and shares those through gPeers. main registers the environment
 * before any test runs, so its SetUp comes before the first fixture and its TearDown after the
 * last. Each fixture then clears the database and the accounts and builds its own services, while
 * the free functions talk to the servers directly with blocking HTTP calls.
 */
#include "tests/peers/Peers.h"

#include <httplib.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "online/OnlineSession.h"

namespace peertest {
namespace {

// Part of the emulator paths for reading codes and deleting accounts, so it has to be the project
// under which the tests' accounts are kept.
constexpr const char* kProject = "demo-lanerush";

class PeersEnvironment : public ::testing::Environment {
  public:
    void SetUp() override {
        folder_ = std::make_unique<platformtest::TempFolder>();
        const auto config = folder_->path() / "peers.json";
        const std::string script = std::string(LANERUSH_SOURCE_DIR) + "/tools/peers/start_peers.py";
        pid_ = ::fork();
        // The child gets its own process group, so a Ctrl-C in the terminal is not sent to it
        // along with the test program. execlp returns only on failure, and _exit then leaves
        // without running the exit handlers copied from the parent.
        if (pid_ == 0) {
            ::setpgid(0, 0);
            ::execlp("python3", "python3", script.c_str(), "--config", config.c_str(),
                     static_cast<char*>(nullptr));
            ::_exit(127);
        }
        // Waits up to 1200 × 100 ms, two minutes, for the file to appear.
        for (int i = 0; i < 1200 && !std::filesystem::exists(config); ++i) {
            int status = 0;
            // A script that has already exited will not write the file, so the wait stops early.
            // Resetting pid_ keeps TearDown from signalling a process that has been reaped.
            if (::waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                break;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::ifstream in(config);
        // With exceptions off, a missing or malformed file gives a discarded value that is not an
        // object. The ASSERT then returns before ready_ is set, and config() stays null.
        auto json = nlohmann::json::parse(in, nullptr, false);
        ASSERT_TRUE(json.is_object()) << "the online peers did not start (tools/peers: "
                                         "make peers installs them)";
        config_.authHost = json.value("online.emulatorHost", "");
        config_.databaseUrl = json.value("online.databaseUrl", "");
        config_.settings = platform::Settings(json);
        ready_ = true;
    }
    void TearDown() override {
        // Waiting for the script to exit before the folder is removed keeps its config file in
        // place while it shuts down.
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            int status = 0;
            ::waitpid(pid_, &status, 0);
        }
        folder_.reset();
    }
    const PeerConfig* config() const { return ready_ ? &config_ : nullptr; }

  private:
    std::unique_ptr<platformtest::TempFolder> folder_;
    pid_t pid_ = -1;
    PeerConfig config_;
    bool ready_ = false;
};

PeersEnvironment* gPeers = nullptr;

std::pair<std::string, std::string> Split(const std::string& url) {
    // "http://127.0.0.1:PORT/path" -> ("http://127.0.0.1:PORT", "/path")
    const auto slash = url.find('/', 7);
    return {url.substr(0, slash), slash == std::string::npos ? "/" : url.substr(slash)};
}

}  // namespace

const PeerConfig* Peers() {
    return gPeers ? gPeers->config() : nullptr;
}

// Returns the body whatever the HTTP status is, and an empty string when there was no response at
// all.
std::string PeerGet(const std::string& url) {
    auto [host, path] = Split(url);
    httplib::Client client(host);
    auto res = client.Get(path);
    return res ? res->body : std::string{};
}

void PeerSend(const std::string& method, const std::string& url, const std::string& body) {
    auto [host, path] = Split(url);
    httplib::Client client(host);
    if (method == "DELETE")
        client.Delete(path);
    else if (method == "PUT")
        client.Put(path, body, "application/json");
    else
        client.Post(path, body, "application/json");
}

std::string LatestPhoneCode(const std::string& phoneNumber) {
    const auto* p = Peers();
    if (!p) return {};
    auto json = nlohmann::json::parse(PeerGet("http://" + p->authHost + "/emulator/v1/projects/" +
                                              kProject + "/verificationCodes"),
                                      nullptr, false);
    std::string code;
    // The loop does not stop at a match, so the last code listed for the number wins. A missing
    // member reads as null here and is skipped.
    if (json.is_object() && json["verificationCodes"].is_array())
        for (const auto& c : json["verificationCodes"])
            if (c.value("phoneNumber", "") == phoneNumber) code = c.value("code", "");
    return code;
}

std::string OobCodesFor(const std::string& email) {
    const auto* p = Peers();
    if (!p) return {};
    auto json = nlohmann::json::parse(
        PeerGet("http://" + p->authHost + "/emulator/v1/projects/" + kProject + "/oobCodes"),
        nullptr, false);
    // Keeps the emulator's order, which callers index into, and yields "[]" when nothing matches.
    nlohmann::json mine = nlohmann::json::array();
    if (json.is_object() && json["oobCodes"].is_array())
        for (const auto& c : json["oobCodes"])
            if (c.value("email", "") == email) mine.push_back(c);
    return mine.dump();
}

OnlineFixture::OnlineFixture() : store_(folder_ / "prefs.json"), installed_(store_) {
    engine::ResetAllClassState();
    const PeerConfig* p = Peers();
    platform::Settings settings = p ? p->settings : platform::Settings{};
    services_ = std::make_unique<platform::ApplicationServices>(
        folder_.path(), settings, std::make_unique<platform::RecordingLinkOpener>());
    eng.AddSubsystem<engine::TweenSystem>();
    if (p) {
        // Writing null at the root of a realtime database deletes everything in it. Together with
        // the account deletion, this keeps one test's data out of the next.
        PeerSend("PUT", p->databaseUrl + ".json", "null");
        PeerSend("DELETE",
                 "http://" + p->authHost + "/emulator/v1/projects/" + kProject + "/accounts", "");
    }
}

OnlineFixture::~OnlineFixture() {
    // Members are destroyed after this body, so the engine shuts down while the services and the
    // preference store still exist, and class state is reset only once it has stopped.
    eng.Shutdown();
    engine::ResetAllClassState();
}

void OnlineFixture::frames(int n) {
    for (int i = 0; i < n; ++i) eng.RunFrame(1.f / 60.f);
}

bool OnlineFixture::until(const std::function<bool()>& done) {
    // 4000 rounds of at least 5 ms make the 20 s limit. done is tested before each frame and once
    // more at the end, so it must be repeatable.
    for (int i = 0; i < 4000 && !done(); ++i) {
        eng.RunFrame(1.f / 60.f);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return done();
}

}  // namespace peertest

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    peertest::gPeers = new peertest::PeersEnvironment;  // gtest owns and deletes it
    ::testing::AddGlobalTestEnvironment(peertest::gPeers);
    return RUN_ALL_TESTS();
}
