// RestClient — JSON over HTTP with promise-style continuations, on the frame-pumped HTTP client.
//
//   rest.Get(url).Then([](const nlohmann::ordered_json& answer) { ... })
//                .Catch([](const platform::rest::RestError& e) { Debug::Log(e.message); });
//   rest.Put(url, json).Then(...);
//
// Continuations are set right after the call, before the next pump, and run on the main thread. An
// answer that is not 2xx, not JSON, or larger than the request's cap goes to Catch (with the HTTP
// status, 0 when none arrived); a promise without Catch drops failures quietly. Answers are read as
// ordered_json, so members keep the order in which the service sent them.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/http/HttpClient.h"

namespace platform::rest {

struct RestError {
    long status = 0;
    std::string message;
};

class RestPromise {
  public:
    using Success = std::function<void(const nlohmann::ordered_json&)>;
    using Failure = std::function<void(const RestError&)>;

    RestPromise& Then(Success onSuccess);
    RestPromise& Catch(Failure onFailure);

    // Used by RestClient: settles the promise once.
    struct State {
        Success onSuccess;
        Failure onFailure;
    };
    explicit RestPromise(std::shared_ptr<State> state) : state_(std::move(state)) {}

  private:
    std::shared_ptr<State> state_;
};

struct RestOptions {
    std::size_t maxAnswerBytes = 1024 * 1024;
    std::vector<http::Header> headers;
};

class RestClient {
  public:
    // Without a client the running engine's one is used; with neither every request fails.
    explicit RestClient(http::HttpClient* http = nullptr) : http_(http) {}

    RestPromise Get(std::string url, RestOptions options = {});
    RestPromise Put(std::string url, const nlohmann::ordered_json& body, RestOptions options = {});
    RestPromise Post(std::string url, const nlohmann::ordered_json& body, RestOptions options = {});

  private:
    RestPromise send(std::string method, std::string url, std::string body, RestOptions options);
    http::HttpClient* http_;
};

}  // namespace platform::rest
