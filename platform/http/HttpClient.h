// HttpClient — plain HTTP requests that never block a frame.
//
// Requests run in libcurl's multi interface; Pump() advances every transfer without waiting and
// calls the callbacks of the finished ones, so every callback runs on the thread that pumps (the
// main thread: the engine pumps once per frame through HttpService). A request always ends in
// exactly one callback, unless it is cancelled or the client is destroyed first (no callback then).
//
//   platform::http::HttpRequest request{.url = "http://127.0.0.1:9000/users.json"};
//   client.Send(std::move(request), [](const HttpResponse& r) {
//       if (r.ok()) Use(r.body);            // 2xx and the whole body arrived
//       auto date = r.Header("date");       // headers are matched without regard to case
//   });
//   client.Pump();                          // once per frame
//
// Every request has a connect timeout and a whole-transfer timeout, and a cap on the body size: an
// answer past the cap fails ("answer larger than N bytes") instead of filling memory. Redirects are
// not followed and only http and https are spoken, so an address read from outside cannot turn a
// request into a file read.
#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform::http {

struct Header {
    std::string name;
    std::string value;
};

struct HttpRequest {
    std::string method = "GET";  // GET, PUT, POST, PATCH, DELETE
    std::string url;
    std::vector<Header> headers;
    std::string body;
    std::chrono::milliseconds connectTimeout{5000};
    std::chrono::milliseconds timeout{20000};     // the whole exchange
    std::size_t maxBodyBytes = 8u * 1024 * 1024;  // larger answers fail
};

// A GET of `url` whose answer may hold at most `maxBodyBytes`, with the default time limits.
inline HttpRequest GetRequest(std::string url, std::size_t maxBodyBytes) {
    HttpRequest request;
    request.url = std::move(url);
    request.maxBodyBytes = maxBodyBytes;
    return request;
}

struct HttpResponse {
    // 0 when no HTTP answer arrived (refused, timed out, cut, too large).
    long status = 0;
    std::string body;
    std::vector<http::Header> headers;
    // Empty when the exchange completed; otherwise what went wrong, for the log.
    std::string error;

    bool completed() const { return error.empty() && status != 0; }
    bool ok() const { return completed() && status >= 200 && status < 300; }
    // The first header of that name (case-insensitive), without surrounding blanks.
    std::optional<std::string> Header(std::string_view name) const;
};

using RequestId = std::uint64_t;

class HttpClient {
  public:
    using Callback = std::function<void(const HttpResponse&)>;

    HttpClient();
    // Drops every transfer still running; their callbacks are not called.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Starts a request; its callback runs in a later Pump(). A request that cannot even start
    // (empty or unusable address, unknown method) also answers through a later Pump(), failed.
    RequestId Send(HttpRequest request, Callback callback);
    // Stops a running request without calling its callback. False when it is not running.
    bool Cancel(RequestId id);
    // Advances all transfers without blocking and runs the callbacks of those that finished.
    void Pump();
    std::size_t InFlight() const;

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace platform::http
