// What the database peer cannot check, against a stand-in server of our own: the ID token on
// every call and its refresh before it runs out, members in the order the service sent them, the
// size caps, and a refused token calling nothing.
#include "online/DatabaseHandler.h"

#include <gtest/gtest.h>

#include <atomic>
#include <mutex>

#include "engine/core/ClassState.h"
#include "engine/core/Engine.h"
#include "online/OnlineSession.h"
#include "platform/Application.h"
#include "platform/http/HttpService.h"
#include "tests/platform/TempFolder.h"
#include "tests/platform/http/StandIns.h"

namespace {

using namespace std::chrono;

// One local server plays sign-in, token refresh and the database. Tests sign in through the real
// FirebaseAuth, move its clock by hand, and read from the recorded tokens what each database
// request carried.
class DatabaseStandIn : public ::testing::Test {
  protected:
    DatabaseStandIn() {
        engine::ResetAllClassState();
        // The service's host name is part of the path because that is how requests are addressed
        // to a Firebase emulator; one server can then answer for several hosts.
        peer.server.Post(R"(/identitytoolkit.googleapis.com/v1/accounts:signInWithPassword)",
                         [](const httplib::Request&, httplib::Response& res) {
                             res.set_content(R"({"idToken":"tok1","refreshToken":"r1",)"
                                             R"("expiresIn":"3600","localId":"u1"})",
                                             "application/json");
                         });
        peer.server.Post(R"(/identitytoolkit.googleapis.com/v1/accounts:lookup)",
                         [](const httplib::Request&, httplib::Response& res) {
                             res.set_content(R"({"users":[{"localId":"u1","email":"a@b.c"}]})",
                                             "application/json");
                         });
        // The refresh answer spells its members with underscores, unlike the sign-in's. It hands
        // out "tok2" in place of "tok1", so a recorded token tells whether the request went out
        // before or after a refresh.
        peer.server.Post(R"(/securetoken.googleapis.com/v1/token)",
                         [this](const httplib::Request& req, httplib::Response& res) {
                             ++refreshes;
                             res.set_content(R"({"id_token":"tok2","refresh_token":"r2",)"
                                             R"("expires_in":"3600","user_id":"u1"})",
                                             "application/json");
                         });
        peer.server.Get(R"(/db/.*)", [this](const httplib::Request& req, httplib::Response& res) {
            // Handlers run on the server's threads, so the list is guarded here and wherever a
            // test reads it.
            std::lock_guard lock(mutex);
            // A dash marks a request that came without a token, which keeps signed-out calls in
            // the recorded order.
            tokens.push_back(req.has_param("auth") ? req.get_param_value("auth") : "-");
            if (req.path == "/db/users.json") {
                res.set_content(usersAnswer, "application/json");
            } else if (req.path == "/db/users/big.json") {
                // 1100 * 1024 is 1,126,400 characters, just over the 1 MB a single record may
                // have. The JSON is well formed, so size is the only ground for refusing it.
                res.set_content("{\"Name\":\"" + std::string(1100 * 1024, 'x') + "\"}",
                                "application/json");
            } else if (req.path == "/db/users/refused.json") {
                res.status = 401;
                res.set_content(R"({"error":"Permission denied"})", "application/json");
            } else {
                res.set_content(R"({"Name":"N","CandiScore":5})", "application/json");
            }
        });
        peer.Start();
        platform::Settings settings;
        // The blanks, & and = mean something in a query string, so this key only gets through a
        // URL intact when it is encoded.
        settings.Set("online.apiKey", "key with spaces&=");
        settings.Set("online.emulatorHost", "127.0.0.1:" + std::to_string(peer.port()));
        settings.Set("online.databaseUrl", peer.Url("/db/"));
        services = std::make_unique<platform::ApplicationServices>(
            folder.path(), settings, std::make_unique<platform::RecordingLinkOpener>());
        // Expiry is judged by the member clock, so a test can let an hour-long token age without
        // waiting.
        auto auth = std::make_unique<platform::firebase::FirebaseAuth>(
            platform::firebase::AuthEndpoints::FromSettings(settings), nullptr,
            [this] { return now; });
        online::OnlineSession::Install(std::move(auth));
    }
    ~DatabaseStandIn() override {
        // Shutdown comes first because the server, the services and the clock that the auth object
        // reads are members, destroyed after this body has run.
        eng.Shutdown();
        engine::ResetAllClassState();
    }
    bool until(const std::function<bool()>& done) {
        // Frames go on while the server works, with a short real sleep in each, for at least eight
        // seconds before giving up. The condition is tried once more after the loop, so a result
        // that arrived in the last frame still counts.
        for (int i = 0; i < 4000 && !done(); ++i) {
            eng.RunFrame(1.f / 60.f);
            std::this_thread::sleep_for(milliseconds(2));
        }
        return done();
    }
    bool idle() { return platform::http::HttpService::Client()->InFlight() == 0; }
    void signIn() {
        int done = 0;
        online::OnlineSession::Auth()->SignInWithEmailAndPassword(
            "a@b.c", "secret12", [&](const auto& r) {
                EXPECT_TRUE(r.ok()) << r.error;
                ++done;
            });
        // The callback writes to a local, so the helper must not return before it has run. A
        // failed assertion here ends only this helper, not the test that called it.
        ASSERT_TRUE(until([&] { return done == 1; }));
    }

    httptest::HttplibStandIn peer;
    platformtest::TempFolder folder;
    std::unique_ptr<platform::ApplicationServices> services;
    engine::Engine eng;
    system_clock::time_point now = system_clock::now();
    std::mutex mutex;
    std::vector<std::string> tokens;
    // "zed" stands before "amy" on purpose: a container that sorts its keys would turn them round
    // and be noticed.
    std::string usersAnswer = R"({"zed":{"Name":"Z","CandiScore":1},"amy":{"Name":"A"}})";
    std::atomic<int> refreshes{0};
};

TEST_F(DatabaseStandIn, EveryCallCarriesTheTokenRefreshedWhenItRunsOutWithinFiveMinutes) {
    DatabaseHandler::GetUsers([](const auto&) {});
    // The signed-out request has to be finished before signing in, or its dash might not be the
    // first token recorded.
    ASSERT_TRUE(until([&] { return idle(); }));
    signIn();
    int calls = 0;
    // These two may reach the server in either order, which does not matter because both carry
    // "tok1".
    DatabaseHandler::GetUsers([&](const auto&) { ++calls; });
    DatabaseHandler::GetUser("u1", [&](const User&) { ++calls; });
    ASSERT_TRUE(until([&] { return calls == 2; }));
    // The token lasts 3600 s, an hour, so after 56 minutes it is still valid but inside the
    // five-minute margin.
    now += minutes(56);  // four minutes left: refreshed before the next call
    DatabaseHandler::GetUser("u1", [&](const User&) { ++calls; });
    ASSERT_TRUE(until([&] { return calls == 3; }));
    EXPECT_EQ(refreshes, 1);
    std::lock_guard lock(mutex);
    EXPECT_EQ(tokens, (std::vector<std::string>{"-", "tok1", "tok1", "tok2"}));
}

TEST_F(DatabaseStandIn, ListsKeepTheOrderOfTheAnswer) {
    std::vector<std::string> keys;
    DatabaseHandler::GetUsers([&](const std::optional<DatabaseHandler::UserMap>& users) {
        ASSERT_TRUE(users);
        for (const auto& [k, u] : *users) keys.push_back(k + ":" + u.Name);
    });
    // The answer holds two users, handed over in one callback, so a list that is no longer empty
    // is complete.
    ASSERT_TRUE(until([&] { return !keys.empty(); }));
    EXPECT_EQ(keys, (std::vector<std::string>{"zed:Z", "amy:A"}));
}

TEST_F(DatabaseStandIn, OversizedRefusedOrUnreadableAnswersCallNothing) {
    struct Case {
        std::string name, usersAnswer, userId;
    };
    const Case cases[] = {
        {"record over 1 MB", "{}", "big"},
        {"401 for the token", "{}", "refused"},
        {"users list that is not JSON", "<html>", ""},
        {"users list that is an array", "[1,2]", ""},
    };
    for (const Case& c : cases) {
        usersAnswer = c.usersAnswer;
        int calls = 0;
        bool wasNull = false;
        if (!c.userId.empty()) {
            DatabaseHandler::GetUser(c.userId, [&](const User&) { ++calls; });
        } else {
            DatabaseHandler::GetUsers([&](const auto& users) {
                ++calls;
                wasNull = !users;
            });
        }
        // Waiting for the callback would run into the time limit in the cases where none comes, so
        // the end of the request is awaited instead.
        ASSERT_TRUE(until([&] { return idle(); })) << c.name;
        // An array is valid JSON but holds no records by key, so the callback runs once with null.
        // "<html>" cannot be parsed at all and calls nothing.
        if (c.name == "users list that is an array") {
            EXPECT_EQ(calls, 1) << "an answer that is not an object of records reads as null";
            EXPECT_TRUE(wasNull);
        } else {
            EXPECT_EQ(calls, 0) << c.name;
        }
    }
}

TEST_F(DatabaseStandIn, WithoutADatabaseAddressNothingIsSent) {
    platform::Settings empty;
    // These services, made after the fixture's, become the current ones, as the empty base address
    // below shows. The configured server keeps running and would record any request that still
    // went out.
    platform::ApplicationServices bare(folder.path(), empty,
                                       std::make_unique<platform::RecordingLinkOpener>());
    EXPECT_EQ(DatabaseHandler::BaseUrl(), "");
    int calls = 0;
    DatabaseHandler::GetUsers([&](const auto&) { ++calls; });
    DatabaseHandler::PostUser(User(), "x", [&] { ++calls; });
    EXPECT_TRUE(idle());
    // A few frames give a callback queued for later its chance to run before the counter is
    // checked.
    for (int i = 0; i < 10; ++i) eng.RunFrame(1.f / 60.f);
    EXPECT_EQ(calls, 0);
    std::lock_guard lock(mutex);
    EXPECT_TRUE(tokens.empty());
}

}  // namespace

namespace {

// A broken database: every kind of failure calls nothing and leaves the caller's state as it was.
TEST(DatabaseFaults, DownSlowCutFailingGarbageAndHugeAnswersCallNothing) {
    engine::ResetAllClassState();
    httptest::HttplibStandIn peer;
    peer.server.Get("/500/users.json", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("{}", "application/json");
    });
    peer.server.Get("/slow/users.json", [&](const httplib::Request&, httplib::Response& res) {
        // The handler is held here until Release is called, so the client sees a connection that
        // was accepted but stays silent.
        peer.Hang();
        res.set_content("{}", "application/json");
    });
    peer.server.Get("/huge/users.json", [](const httplib::Request&, httplib::Response& res) {
        // Chunked sending announces no total length, so the client can notice the size only by
        // counting what arrives.
        res.set_chunked_content_provider("application/json", [](size_t, httplib::DataSink& sink) {
            static const std::string block(1 << 20, ' ');
            // The opening is followed by blanks, which JSON allows at that place, so no syntax
            // error shows up early. With 70 blocks of 1 MiB the body passes 70 MB; a refused write
            // means the client has hung up, and sending stops.
            sink.write("{\"a\":", 5);
            for (int i = 0; i < 70; ++i)
                if (!sink.write(block.data(), block.size())) return false;
            sink.done();
            return true;
        });
    });
    peer.Start();
    // Nine bytes are announced and nine are sent: the HTTP answer is complete and only its JSON is
    // broken.
    httptest::RawStandIn garbage("HTTP/1.1 200 OK\r\nContent-Length: 9\r\n\r\n{{{{{{{{{");
    // Here 500 bytes are announced but only 13 follow, so the body ends in the middle of a record.
    httptest::RawStandIn cut("HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n{\"a\":{\"Name\":");
    const int closedPort = httptest::ClosedPort();
    platformtest::TempFolder folder;
    engine::Engine eng;
    struct Case {
        std::string name, base;
    };
    const Case cases[] = {
        {"down", "http://127.0.0.1:" + std::to_string(closedPort) + "/"},
        {"HTTP 500", peer.Url("/500/")},
        {"garbage", garbage.Url("/")},
        {"cut mid-answer", cut.Url("/")},
        {"70 MB answer", peer.Url("/huge/")},
    };
    for (const Case& c : cases) {
        platform::Settings settings;
        settings.Set("online.databaseUrl", c.base);
        // Each case gets its own services with its own base address, gone again at the end of the
        // round. That is why the loop below waits until both requests are done.
        platform::ApplicationServices services(folder.path(), settings,
                                               std::make_unique<platform::RecordingLinkOpener>());
        int calls = 0;
        DatabaseHandler::GetUsers([&](const auto&) { ++calls; });
        // The local server has only the list's path under "/500/" and "/huge/", so this
        // single-record request meets a plain 404 there, one more failure that must stay silent.
        DatabaseHandler::GetUser("x", [&](const User&) { ++calls; });
        for (int i = 0; i < 4000 && platform::http::HttpService::Client()->InFlight() > 0; ++i) {
            eng.RunFrame(1.f / 60.f);
            std::this_thread::sleep_for(milliseconds(2));
        }
        EXPECT_EQ(platform::http::HttpService::Client()->InFlight(), 0u) << c.name;
        EXPECT_EQ(calls, 0) << c.name;
    }
    // A hanging answer: frames go on, nothing is called, and nothing is left waiting at the end.
    platform::Settings settings;
    settings.Set("online.databaseUrl", peer.Url("/slow/"));
    platform::ApplicationServices services(folder.path(), settings,
                                           std::make_unique<platform::RecordingLinkOpener>());
    int calls = 0;
    DatabaseHandler::GetUsers([&](const auto&) { ++calls; });
    // These 60 frames run without sleeping: they can finish only if a frame does not block on the
    // pending answer.
    for (int i = 0; i < 60; ++i) eng.RunFrame(1.f / 60.f);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(platform::http::HttpService::Client()->InFlight(), 1u);
    peer.Release();
    eng.Shutdown();
    engine::ResetAllClassState();
}

}  // namespace
