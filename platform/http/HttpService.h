// HttpService — the running engine's HTTP client, pumped once per frame.
//
// The service is an engine subsystem: it pumps its HttpClient right after the frame's input, so
// every answer reaches its callback on the main thread before any behaviour's Update of that frame.
//
//   if (auto* http = platform::http::HttpService::Client()) http->Send(request, callback);
//
// Client() adds the service to the current engine on first use; without a running engine there is
// no client (nullptr) and callers treat the request as failed, calling nothing.
#pragma once

#include "engine/core/Engine.h"
#include "platform/http/HttpClient.h"

namespace platform::http {

class HttpService final : public engine::Subsystem {
  public:
    static HttpClient* Client();

    HttpClient& client() { return client_; }
    void OnInput(engine::InputState&) override { client_.Pump(); }

  private:
    HttpClient client_;
};

}  // namespace platform::http
