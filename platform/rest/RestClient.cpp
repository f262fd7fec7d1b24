/*
 * Turns Get, Put and Post into one asynchronous request through send and routes the answer to the
 * caller's continuations. Both sides meet in a shared State: the returned promise writes the
 * continuations into it, and the completion lambda reads them when the answer arrives. Then and
 * Catch must therefore run before the answer is delivered; a continuation set later misses it.
 */
#include "platform/rest/RestClient.h"

#include "platform/http/HttpService.h"

namespace platform::rest {
namespace {

void Fail(const RestPromise::State& s, long status, std::string message) {
    if (s.onFailure) s.onFailure(RestError{status, std::move(message)});
}

// The service's own error text when its answer carries one ({"error": "..."} or
// {"error": {"message": "..."}}), else the HTTP status.
std::string ErrorText(const http::HttpResponse& r) {
    // A body that is not JSON parses to a discarded value, which is not an object, so an HTML
    // error page ends up as text such as "HTTP 502".
    auto json = nlohmann::ordered_json::parse(r.body, nullptr, false);
    if (json.is_object() && json.contains("error")) {
        const auto& e = json["error"];
        if (e.is_string()) return e.get<std::string>();
        if (e.is_object() && e.contains("message") && e["message"].is_string())
            return e["message"].get<std::string>();
    }
    return "HTTP " + std::to_string(r.status);
}

}  // namespace

RestPromise& RestPromise::Then(Success onSuccess) {
    state_->onSuccess = std::move(onSuccess);
    return *this;
}

RestPromise& RestPromise::Catch(Failure onFailure) {
    state_->onFailure = std::move(onFailure);
    return *this;
}

RestPromise RestClient::Get(std::string url, RestOptions options) {
    return send("GET", std::move(url), {}, std::move(options));
}

RestPromise RestClient::Put(std::string url, const nlohmann::ordered_json& body,
                            RestOptions options) {
    return send("PUT", std::move(url), body.dump(), std::move(options));
}

RestPromise RestClient::Post(std::string url, const nlohmann::ordered_json& body,
                             RestOptions options) {
    return send("POST", std::move(url), body.dump(), std::move(options));
}

RestPromise RestClient::send(std::string method, std::string url, std::string body,
                             RestOptions options) {
    auto state = std::make_shared<RestPromise::State>();
    http::HttpClient* http = http_ ? http_ : http::HttpService::Client();
    if (!http) return RestPromise(state);  // no engine: nothing is sent, nothing is called
    http::HttpRequest request;
    request.method = std::move(method);
    request.url = std::move(url);
    request.body = std::move(body);
    request.maxBodyBytes = options.maxAnswerBytes;
    request.headers = std::move(options.headers);
    // Get passes an empty body and so adds no content type; dump() yields at least a token such as
    // null, so Put and Post do add one.
    if (!request.body.empty()) request.headers.push_back({"Content-Type", "application/json"});
    // The lambda holds a share of the state, so the continuations stay alive after the caller has
    // dropped the promise.
    http->Send(std::move(request), [state](const http::HttpResponse& r) {
        if (!r.completed()) return Fail(*state, 0, r.error);
        if (!r.ok()) return Fail(*state, r.status, ErrorText(r));
        auto json = nlohmann::ordered_json::parse(r.body, nullptr, false);
        // An empty body does not parse either, so a 204 answer ends in Catch with status 204.
        if (json.is_discarded()) return Fail(*state, r.status, "the answer is not JSON");
        if (state->onSuccess) state->onSuccess(json);
    });
    return RestPromise(state);
}

}  // namespace platform::rest
