#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <mutex>
#include <unordered_map>

#include "platform/http/detail/Transfer.h"

namespace platform::http {
namespace {

bool SameNameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

}  // namespace

std::optional<std::string> HttpResponse::Header(std::string_view name) const {
    for (const auto& h : headers)
        if (SameNameIgnoringCase(h.name, name)) return h.value;
    return std::nullopt;
}

struct HttpClient::Impl {
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    std::unordered_map<RequestId, std::unique_ptr<detail::Transfer>> running;
    // Requests that could not start; they answer, failed, in the next Pump.
    std::vector<std::unique_ptr<detail::Transfer>> stillborn;

    void Finish(detail::Transfer& t, CURLcode code) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
        if (t.tooLarge) {
            t.response.error =
                "answer larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            t.response.error = curl_easy_strerror(code);
        }
        if (!t.response.error.empty()) {
            t.response.status = 0;
            t.response.body.clear();
        }
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    InitCurlOnce();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [id, t] : impl_->running) curl_multi_remove_handle(impl_->multi, t->easy);
    impl_->running.clear();
    if (impl_->multi) curl_multi_cleanup(impl_->multi);
}

RequestId HttpClient::Send(HttpRequest request, Callback callback) {
    auto t = std::make_unique<detail::Transfer>();
    t->id = impl_->nextId++;
    t->request = std::move(request);
    t->callback = std::move(callback);
    const RequestId id = t->id;
    std::string error = impl_->multi ? detail::PrepareTransfer(*t) : "no transfer engine";
    if (error.empty() && curl_multi_add_handle(impl_->multi, t->easy) != CURLM_OK)
        error = "could not start the transfer";
    if (!error.empty()) {
        t->startError = std::move(error);
        impl_->stillborn.push_back(std::move(t));
        return id;
    }
    impl_->running.emplace(id, std::move(t));
    return id;
}

bool HttpClient::Cancel(RequestId id) {
    if (auto it = impl_->running.find(id); it != impl_->running.end()) {
        curl_multi_remove_handle(impl_->multi, it->second->easy);
        impl_->running.erase(it);
        return true;
    }
    auto& dead = impl_->stillborn;
    auto it = std::find_if(dead.begin(), dead.end(), [id](const auto& t) { return t->id == id; });
    if (it == dead.end()) return false;
    dead.erase(it);
    return true;
}

void HttpClient::Pump() {
    // Collect first, call afterwards: a callback may send or cancel requests.
    std::vector<std::unique_ptr<detail::Transfer>> done;
    done.swap(impl_->stillborn);
    for (auto& t : done) t->response.error = t->startError;
    if (impl_->multi && !impl_->running.empty()) {
        int stillRunning = 0;
        curl_multi_perform(impl_->multi, &stillRunning);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(impl_->multi, &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            detail::Transfer* raw = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &raw);
            const CURLcode code = msg->data.result;
            curl_multi_remove_handle(impl_->multi, msg->easy_handle);
            auto it = impl_->running.find(raw->id);
            if (it == impl_->running.end()) continue;
            impl_->Finish(*it->second, code);
            done.push_back(std::move(it->second));
            impl_->running.erase(it);
        }
    }
    for (auto& t : done)
        if (t->callback) t->callback(t->response);
}

std::size_t HttpClient::InFlight() const {
    return impl_->running.size() + impl_->stillborn.size();
}

}  // namespace platform::http
