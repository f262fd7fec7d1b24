/*
 * Drives HttpClient against servers on the loopback address and checks what reaches the callback.
 * Send only takes the request and its callback; answers and failures alike are delivered from a
 * later Pump, so each test pumps until its callback has run or a bound passes. Routes are set
 * before the server starts, and handlers that hang are let go by Release or by the server's
 * destructor.
 */
#include "platform/http/HttpClient.h"

#include <gtest/gtest.h>

#include <optional>

#include "tests/platform/http/StandIns.h"

namespace {

using platform::http::HttpClient;
using platform::http::HttpRequest;
using platform::http::HttpResponse;

// Sends one request and pumps until its answer; nothing when no callback came.
std::optional<HttpResponse> Exchange(HttpClient& client, HttpRequest request) {
    // The callback writes to these locals by reference, so the client must not be pumped again
    // after the return if the request is still pending.
    std::optional<HttpResponse> answer;
    int calls = 0;
    client.Send(std::move(request), [&](const HttpResponse& r) {
        answer = r;
        ++calls;
    });
    httptest::Pumped(client, [&] { return calls > 0; });
    // Exactly one callback, even after more pumping.
    for (int i = 0; i < 5; ++i) client.Pump();
    // At most one is checked here, because a missing answer is reported to the caller as an empty
    // optional.
    EXPECT_LE(calls, 1);
    return answer;
}

TEST(HttpClient, SendsMethodHeadersAndBodyAndReadsTheWholeAnswer) {
    httptest::HttplibStandIn peer;
    // The handler fills these on a server thread. They are read only after the answer has arrived,
    // and the handler has finished writing by then.
    std::string seenMethod, seenBody, seenHeader;
    auto record = [&](const httplib::Request& req, httplib::Response& res) {
        seenMethod = req.method;
        seenBody = req.body;
        seenHeader = req.get_header_value("X-Lane");
        res.set_header("Date", "Sat, 05 Dec 2020 23:30:00 GMT");
        res.set_content("{\"ok\":1}", "application/json");
    };
    peer.server.Get("/a.json", record);
    peer.server.Put("/a.json", record);
    peer.server.Post("/a.json", record);
    peer.Start();

    struct Case {
        std::string method, body;
    };
    for (const Case& c : {Case{"GET", ""}, Case{"PUT", "{\"Name\":\"A\"}"}, Case{"POST", "x=1"}}) {
        HttpClient client;
        auto request = httptest::Request(peer.Url("/a.json"), c.method, c.body);
        request.headers = {{"X-Lane", "three"}};
        auto answer = Exchange(client, request);
        ASSERT_TRUE(answer) << c.method;
        EXPECT_TRUE(answer->ok()) << answer->error;
        EXPECT_EQ(answer->status, 200);
        EXPECT_EQ(answer->body, "{\"ok\":1}");
        // The server sent "Date", so finding it as "DATE" shows that header names are matched
        // without regard to case.
        EXPECT_EQ(answer->Header("DATE"), "Sat, 05 Dec 2020 23:30:00 GMT");
        EXPECT_FALSE(answer->Header("X-Missing"));
        EXPECT_EQ(seenMethod, c.method);
        EXPECT_EQ(seenBody, c.body);
        EXPECT_EQ(seenHeader, "three");
    }
}

TEST(HttpClient, BrokenServicesEndInOneFailedAnswerWithoutBody) {
    httptest::HttplibStandIn peer;
    peer.server.Get("/500", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content("boom", "text/plain");
    });
    peer.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // Hang waits up to 30 seconds, far longer than the request's timeout of 400 ms, so the
        // client gives up first.
        peer.Hang();
        res.set_content("late", "text/plain");
    });
    peer.server.Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        // A chunked answer announces no length, so the client cannot refuse it up front and has to
        // give up while the data is coming in. The write fails once the client has closed the
        // connection, which ends the loop early.
        res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
            static const std::string block(1 << 20, 'x');
            for (int i = 0; i < 50; ++i)
                if (!sink.write(block.data(), block.size())) return false;
            sink.done();
            return true;
        });
    });
    peer.Start();
    httptest::RawStandIn garbage("\x01\x02 this is not HTTP at all\r\n\r\n");
    // Promises 1000 bytes but sends 9 and closes. The status line said 200, yet the outcome must
    // be status 0 and no body, so that a partial answer is not taken for a whole one.
    httptest::RawStandIn cut(
        "HTTP/1.1 200 OK\r\nContent-Length: 1000\r\nContent-Type: text/plain\r\n\r\nonly part");
    const int closedPort = httptest::ClosedPort();

    struct Case {
        std::string name, url;
        long status;  // 0: no HTTP answer
    };
    const Case cases[] = {
        {"refused", "http://127.0.0.1:" + std::to_string(closedPort) + "/x", 0},
        {"http 500", peer.Url("/500"), 500},
        {"garbage", garbage.Url("/x"), 0},
        {"cut mid-answer", cut.Url("/x"), 0},
        {"50 MB answer", peer.Url("/huge"), 0},
        {"slow", peer.Url("/slow"), 0},
    };
    for (const Case& c : cases) {
        HttpClient client;
        auto request = httptest::Request(c.url);
        request.timeout = std::chrono::milliseconds(400);
        auto answer = Exchange(client, request);
        ASSERT_TRUE(answer) << c.name;
        EXPECT_FALSE(answer->ok()) << c.name;
        EXPECT_EQ(answer->status, c.status) << c.name;
        // Status 0 means there was no complete HTTP answer, so the error text must say why. The
        // 500 case did get an answer, and only its status and ok() are checked.
        if (c.status == 0) {
            EXPECT_FALSE(answer->error.empty()) << c.name;
            EXPECT_TRUE(answer->body.empty()) << c.name;
        }
        EXPECT_EQ(client.InFlight(), 0u) << c.name;
    }
}

TEST(HttpClient, PumpNeverWaitsForAHangingAnswerAndCancelCallsNothing) {
    httptest::HttplibStandIn peer;
    peer.server.Get("/hang", [&](const httplib::Request&, httplib::Response& res) {
        peer.Hang();
        res.set_content("late", "text/plain");
    });
    peer.Start();
    HttpClient client;
    int calls = 0;
    const auto id =
        client.Send(httptest::Request(peer.Url("/hang")), [&](const HttpResponse&) { ++calls; });
    // The handler is still blocked, so these pumps must all return without an answer; a Pump that
    // waited would hold up its caller for as long as the server hangs.
    for (int i = 0; i < 50; ++i) client.Pump();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.InFlight(), 1u);
    EXPECT_TRUE(client.Cancel(id));
    // The first Cancel has already removed the request, so the same id is now unknown.
    EXPECT_FALSE(client.Cancel(id));
    // Releasing after the cancel lets the late answer go out, and the pumps that follow show that
    // it no longer reaches the callback.
    peer.Release();
    for (int i = 0; i < 50; ++i) client.Pump();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(HttpClient, RequestsThatCannotStartFailInALaterPump) {
    struct Case {
        std::string name;
        HttpRequest request;
    };
    const Case cases[] = {
        {"empty address", httptest::Request("")},
        {"file address", httptest::Request("file:///etc/passwd")},
        {"unknown method", httptest::Request("http://127.0.0.1:1/", "TRACE")},
        {"header line break", httptest::Request("http://127.0.0.1:1/")},
    };
    // Each case is copied so that the header can be added to its request.
    for (Case c : cases) {
        // A line break inside a value would start a second header line in the request, so the
        // client has to refuse the value instead of sending it.
        if (c.name == "header line break") c.request.headers = {{"X-A", "v\r\nX-Injected: 1"}};
        HttpClient client;
        int calls = 0;
        HttpResponse seen;
        client.Send(c.request, [&](const HttpResponse& r) {
            seen = r;
            ++calls;
        });
        // Even a failure known at once waits for Pump, so a caller can finish its own bookkeeping
        // after Send before the callback runs.
        EXPECT_EQ(calls, 0) << c.name << ": no callback inside Send";
        client.Pump();
        EXPECT_EQ(calls, 1) << c.name;
        EXPECT_FALSE(seen.error.empty()) << c.name;
        EXPECT_EQ(seen.status, 0) << c.name;
    }
}

TEST(HttpClient, ACallbackMaySendTheNextRequestAndDestroyingTheClientCallsNothing) {
    httptest::HttplibStandIn peer;
    int hits = 0;
    peer.server.Get("/n", [&](const httplib::Request&, httplib::Response& res) {
        ++hits;
        res.set_content(std::to_string(hits), "text/plain");
    });
    peer.server.Get("/hang", [&](const httplib::Request&, httplib::Response& res) { peer.Hang(); });
    peer.Start();
    std::vector<std::string> bodies;
    {
        HttpClient client;
        // The inner Send runs inside Pump, while the first answer is being delivered, so the
        // client must accept a new request at that moment. The server counts its hits, so the
        // bodies "1" and "2" also prove the order.
        client.Send(httptest::Request(peer.Url("/n")), [&](const HttpResponse& first) {
            bodies.push_back(first.body);
            client.Send(httptest::Request(peer.Url("/n")),
                        [&](const HttpResponse& second) { bodies.push_back(second.body); });
        });
        ASSERT_TRUE(httptest::Pumped(client, [&] { return bodies.size() == 2; }));
        // Still in flight when the client goes out of scope. If destruction ran the callback, "!"
        // would show up as a third entry in bodies, which outlives the client for this check.
        client.Send(httptest::Request(peer.Url("/hang")),
                    [&](const HttpResponse&) { bodies.push_back("!"); });
        client.Pump();
    }
    peer.Release();
    EXPECT_EQ(bodies, (std::vector<std::string>{"1", "2"}));
}

}  // namespace
