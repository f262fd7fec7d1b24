/*
 * Runs HTTP exchanges over one curl multi handle without blocking. Send wraps the request in a
 * Transfer, PrepareTransfer configures its curl handle, and the transfer then waits in `running`,
 * or in `stillborn` if it could not start. Pump lets curl advance, during which OnBody and
 * OnHeader fill the response; it then takes finished transfers out of the map and calls their
 * callbacks last. The Transfer owns everything curl points into, so it has to stay at one address
 * until its handle is removed.
 */
#include "platform/http/HttpClient.h"

#include <curl/curl.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <mutex>
#include <unordered_map>

#include "platform/http/detail/Transfer.h"

namespace platform::http::detail {
namespace {

// The result is a view into the caller's buffer, so it must be copied before that buffer goes
// away. Line ends are cut only at the back, where curl leaves them: " text/html\r\n" becomes
// "text/html".
std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() &&
           (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    // Checked before appending, so the stored body never passes the cap. With a cap of 10 and 8
    // bytes held, a block of 2 is kept and a block of 3 stops the transfer.
    if (t.response.body.size() + n > t.request.maxBodyBytes) {
        t.tooLarge = true;
        return 0;  // makes curl stop the transfer with a write error
    }
    t.response.body.append(data, n);
    return n;
}

// curl passes one whole header line per call and takes any return value other than n as an error,
// so lines that are skipped still return n.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    const std::string_view line(data, n);
    // A new status line (after "100 Continue") starts a new set of headers.
    if (line.starts_with("HTTP/")) {
        t.response.headers.clear();
        return n;
    }
    // Only the first colon separates name from value; the later ones, as in the time of a "date"
    // header, stay in the value.
    const auto colon = line.find(':');
    if (colon == std::string_view::npos) return n;
    t.response.headers.push_back(
        {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    return n;
}

bool KnownMethod(std::string_view m) {
    static constexpr std::array<std::string_view, 5> kMethods{"GET", "PUT", "POST", "PATCH",
                                                              "DELETE"};
    return std::find(kMethods.begin(), kMethods.end(), m) != kMethods.end();
}

bool SafeHeaderText(std::string_view s) {
    return std::none_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; });
}

}  // namespace

// Returns an empty string on success. On an early return the handle and list built so far stay in
// `t`, whose destructor frees them.
std::string PrepareTransfer(Transfer& t) {
    const HttpRequest& r = t.request;
    if (r.url.empty()) return "empty address";
    if (!r.url.starts_with("http://") && !r.url.starts_with("https://"))
        return "only http and https addresses are requested";
    if (!KnownMethod(r.method)) return "unknown method " + r.method;
    t.easy = curl_easy_init();
    if (!t.easy) return "could not create a transfer";
    CURL* e = t.easy;
    curl_easy_setopt(e, CURLOPT_URL, r.url.c_str());
    // Holds curl itself to the two schemes, besides the prefix test above.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    // Lets Pump get from a finished curl handle back to its Transfer.
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (r.method != "GET") {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        if (r.method != "DELETE" || !r.body.empty()) {
            // The explicit size lets a body contain zero bytes. curl does not copy the data given
            // through CURLOPT_POSTFIELDS, so the request's body must not change while the transfer
            // runs.
            curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE,
                             static_cast<curl_off_t>(r.body.size()));
            curl_easy_setopt(e, CURLOPT_POSTFIELDS, r.body.data());
        }
    }
    // Without this curl would send "Expect: 100-continue" and wait for it on larger bodies.
    t.headerList = curl_slist_append(t.headerList, "Expect:");
    for (const auto& h : r.headers) {
        if (!SafeHeaderText(h.name) || !SafeHeaderText(h.value) || h.name.empty())
            return "header with a line break";
        t.headerList = curl_slist_append(t.headerList, (h.name + ": " + h.value).c_str());
    }
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return {};
}

}  // namespace platform::http::detail

namespace platform::http {
namespace {

// Sizes are compared first because this form of std::equal would read past a shorter `b`. The
// casts are needed since tolower is undefined for negative char values.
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

// A transfer sits in `running` exactly while its handle is attached to `multi`. Holding it by
// unique_ptr keeps its address fixed when the map rehashes, which matters because curl holds raw
// pointers to it.
struct HttpClient::Impl {
    CURLM* multi = nullptr;
    RequestId nextId = 1;
    std::unordered_map<RequestId, std::unique_ptr<detail::Transfer>> running;
    // Requests that could not start; they answer, failed, in the next Pump.
    std::vector<std::unique_ptr<detail::Transfer>> stillborn;

    // Turns curl's result into the response. The size cap is tested first, because curl reports
    // that case only as a general write error.
    void Finish(detail::Transfer& t, CURLcode code) {
        curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &t.response.status);
        if (t.tooLarge) {
            t.response.error =
                "answer larger than " + std::to_string(t.request.maxBodyBytes) + " bytes";
        } else if (code != CURLE_OK) {
            t.response.error = curl_easy_strerror(code);
        }
        // A broken exchange keeps no partial result: if a 200 answer times out halfway, the
        // callback sees status 0 and an empty body, so ok() is false.
        if (!t.response.error.empty()) {
            t.response.status = 0;
            t.response.body.clear();
        }
    }
};

HttpClient::HttpClient() : impl_(std::make_unique<Impl>()) {
    // Global setup has to come before the first curl handle is made.
    InitCurlOnce();
    impl_->multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    // Order matters: handles are detached first, then freed with their transfers, and the multi
    // handle is cleaned up last.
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
        // The failure is stored rather than reported here, so a callback never runs inside Send.
        // The id is still valid for Cancel until the next Pump.
        t->startError = std::move(error);
        impl_->stillborn.push_back(std::move(t));
        return id;
    }
    impl_->running.emplace(id, std::move(t));
    return id;
}

// Finds requests that are running or waiting to report a failed start. One that Pump has already
// collected is in neither place: the result is false and its callback still runs.
bool HttpClient::Cancel(RequestId id) {
    if (auto it = impl_->running.find(id); it != impl_->running.end()) {
        // Must precede the erase, which destroys the Transfer and cleans up the curl handle.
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
    // The swap leaves `stillborn` empty, so a request that fails to start during a callback below
    // answers in the next Pump, not in this one.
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
            // Copied now because removing the handle invalidates `msg`.
            const CURLcode code = msg->data.result;
            curl_multi_remove_handle(impl_->multi, msg->easy_handle);
            auto it = impl_->running.find(raw->id);
            if (it == impl_->running.end()) continue;
            impl_->Finish(*it->second, code);
            // Ownership moves to `done`, which keeps the response alive through its callback; the
            // reference passed there is valid only during that call.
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
