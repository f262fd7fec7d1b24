// HttpClient — plain HTTP GETs that never hold up the frame loop.
//
// The client is an engine subsystem: requests run inside libcurl's multi interface, which the
// engine pumps once per frame (never waiting), and each request's completion runs on the main
// thread during that pump, exactly once — also when the request failed, timed out or was too big.
// Only http and https are fetched (redirects too); every request has a connect and a total time
// limit and a cap on the answer's size.
//
//   auto* http = platform::HttpClient::Current();        // null when the engine has none
//   if (http) http->Get({.url = address, .maxBytes = 64 * 1024},
//                       [](const platform::HttpResponse& r) { if (r.ok()) use(r.body); });
//
// Cancel(id) drops a request; its completion is not called. Destroying the client drops all.
#pragma once

#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/Engine.h"

namespace platform {

struct HttpRequest {
    std::string url;
    long connectTimeoutMs = 5000;
    long totalTimeoutMs = 15000;
    std::size_t maxBytes = 1u << 20;  // a larger answer fails with "too large"
};

struct HttpResponse {
    long status = 0;         // the HTTP status, 0 when none arrived
    std::string body;        // empty unless the transfer completed
    std::string error;       // empty on success (a 2xx status with a whole body)
    std::string dateHeader;  // the answer's Date header, when it had one
    bool ok() const { return error.empty(); }
};

class HttpClient final : public engine::Subsystem {
  public:
    using Completion = std::function<void(const HttpResponse&)>;

    HttpClient();
    ~HttpClient() override;
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // The client of the running engine, or null.
    static HttpClient* Current();

    // Starts a GET; returns its id (never 0). An address that is not http or https fails at once
    // (its completion runs in the next pump).
    int Get(HttpRequest request, Completion done);
    void Cancel(int id);
    // Moves every transfer on without waiting and runs the completions of those that ended.
    void Pump();
    std::size_t pending() const;

    void OnEndOfFrame() override { Pump(); }

    struct Transfer;  // one request in flight (defined in the .cpp)

  private:
    void finish(int id, HttpResponse response);

    void* multi_ = nullptr;
    int nextId_ = 1;
    std::map<int, std::unique_ptr<Transfer>> transfers_;
};

// Percent-encodes every byte outside the unreserved set (letters, digits, "-._~"), for query
// values.
std::string UrlEncode(const std::string& value);

}  // namespace platform
