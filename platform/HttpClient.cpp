/*
 * Drives HTTP downloads through libcurl's multi handle, a step at a time. Get configures an easy
 * handle and files it in transfers_ under a fresh id; libcurl's callbacks fill that Transfer while
 * Pump runs, and Pump matches finished handles back to their ids. Results are gathered first and
 * completions run afterwards through finish, so a completion may itself call Get or Cancel. An
 * easy handle must leave the multi handle before its Transfer is destroyed, and the destructor,
 * Cancel and finish keep to that order.
 */
#include "platform/HttpClient.h"

#include <curl/curl.h>

#include <utility>
#include <vector>

#include "engine/core/Log.h"

namespace platform {

struct HttpClient::Transfer {
    CURL* easy = nullptr;
    HttpRequest request;
    Completion done;
    std::string body;
    std::string date;
    bool tooLarge = false;
    bool refused = false;  // never started: finished in the next pump
    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }
};

namespace {

struct CurlGlobal {
    CurlGlobal() { curl_global_init(CURL_GLOBAL_DEFAULT); }
    ~CurlGlobal() { curl_global_cleanup(); }
};

void EnsureCurl() {
    static CurlGlobal global;
}

bool IsWebAddress(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

extern "C" {
static size_t LrHttpWrite(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    const size_t n = size * count;
    // A body of exactly maxBytes passes. This catches answers whose length was not announced,
    // which CURLOPT_MAXFILESIZE_LARGE cannot refuse up front.
    if (t->body.size() + n > t->request.maxBytes) {
        t->tooLarge = true;
        return 0;  // aborts the transfer
    }
    t->body.append(data, n);
    return n;
}

static size_t LrHttpHeader(char* data, size_t size, size_t count, void* user) {
    auto* t = static_cast<HttpClient::Transfer*>(user);
    const size_t n = size * count;
    std::string line(data, n);
    // libcurl passes one header line per call, not null-terminated. After a redirect this runs for
    // the next answer's headers too, so the last Date wins. A line of date: abc plus CR and LF
    // stores abc.
    if (line.size() > 5 && (line.rfind("Date:", 0) == 0 || line.rfind("date:", 0) == 0)) {
        std::string value = line.substr(5);
        while (!value.empty() && (value.front() == ' ')) value.erase(0, 1);
        while (!value.empty() && (value.back() == '\r' || value.back() == '\n')) value.pop_back();
        t->date = value;
    }
    return n;
}
}

HttpClient::HttpClient() {
    EnsureCurl();
    multi_ = curl_multi_init();
}

HttpClient::~HttpClient() {
    for (auto& [id, t] : transfers_)
        if (t->easy && !t->refused) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    transfers_.clear();
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
}

HttpClient* HttpClient::Current() {
    engine::Engine* e = engine::Engine::currentOrNull();
    return e ? e->GetSubsystem<HttpClient>() : nullptr;
}

int HttpClient::Get(HttpRequest request, Completion done) {
    const int id = nextId_++;
    auto t = std::make_unique<Transfer>();
    t->request = std::move(request);
    t->done = std::move(done);
    if (!IsWebAddress(t->request.url) || !multi_) {
        // Kept in the map without an easy handle, so that its completion still runs from Pump and
        // not inside Get.
        t->refused = true;
        transfers_.emplace(id, std::move(t));
        return id;
    }
    CURL* easy = curl_easy_init();
    t->easy = easy;
    curl_easy_setopt(easy, CURLOPT_URL, t->request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 3L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, t->request.connectTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, t->request.totalTimeoutMs);
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(t->request.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &LrHttpWrite);
    // The raw pointer stays valid when t moves into the map, because only the unique_ptr moves and
    // not the Transfer.
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &LrHttpHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, t.get());
    curl_easy_setopt(easy, CURLOPT_PRIVATE, reinterpret_cast<void*>(static_cast<intptr_t>(id)));
    curl_multi_add_handle(static_cast<CURLM*>(multi_), easy);
    transfers_.emplace(id, std::move(t));
    return id;
}

void HttpClient::Cancel(int id) {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    if (it->second->easy && !it->second->refused)
        curl_multi_remove_handle(static_cast<CURLM*>(multi_), it->second->easy);
    transfers_.erase(it);
}

std::size_t HttpClient::pending() const {
    return transfers_.size();
}

void HttpClient::Pump() {
    if (transfers_.empty()) return;
    // finish erases from transfers_, so calling it inside the loops below would upset the
    // iteration, and removing a handle would invalidate the message being read.
    std::vector<std::pair<int, HttpResponse>> ended;
    for (auto& [id, t] : transfers_)
        if (t->refused)
            ended.emplace_back(
                id, HttpResponse{
                        .status = 0, .body = {}, .error = "not an http address", .dateHeader = {}});
    if (multi_) {
        int running = 0;
        curl_multi_perform(static_cast<CURLM*>(multi_), &running);
        int left = 0;
        while (CURLMsg* msg = curl_multi_info_read(static_cast<CURLM*>(multi_), &left)) {
            if (msg->msg != CURLMSG_DONE) continue;
            void* priv = nullptr;
            curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
            const int id = static_cast<int>(reinterpret_cast<intptr_t>(priv));
            auto it = transfers_.find(id);
            if (it == transfers_.end()) continue;
            Transfer& t = *it->second;
            // The body is handed over only for a 2xx status: a 204 is a success with an empty
            // body, while a 404 gives an error and drops the page text.
            HttpResponse r;
            curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &r.status);
            r.dateHeader = t.date;
            // Tested first, because an abort from LrHttpWrite reaches here as a generic write
            // error.
            if (t.tooLarge || msg->data.result == CURLE_FILESIZE_EXCEEDED)
                r.error = "answer too large";
            else if (msg->data.result != CURLE_OK)
                r.error = curl_easy_strerror(msg->data.result);
            else if (r.status < 200 || r.status >= 300)
                r.error = "HTTP status " + std::to_string(r.status);
            else
                r.body = std::move(t.body);
            ended.emplace_back(id, std::move(r));
        }
    }
    for (auto& [id, r] : ended) finish(id, std::move(r));
}

void HttpClient::finish(int id, HttpResponse response) {
    auto it = transfers_.find(id);
    // An earlier completion in the same pump may have cancelled this id; its own completion is
    // then skipped.
    if (it == transfers_.end()) return;
    // Out of the map before the callback runs, while the local pointer keeps the Transfer and its
    // callback alive until the end.
    std::unique_ptr<Transfer> t = std::move(it->second);
    transfers_.erase(it);
    if (t->easy && !t->refused) curl_multi_remove_handle(static_cast<CURLM*>(multi_), t->easy);
    if (!response.ok()) engine::Debug::LogWarning("HTTP GET failed (", response.error, ")");
    if (t->done) t->done(response);
}

std::string UrlEncode(const std::string& value) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // unsigned char keeps the table index within 0 to 15 for bytes above 127. A space, 0x20,
    // becomes %20 and a slash, 0x2F, becomes %2F, so pass a single value and not a whole address.
    for (unsigned char c : value) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '.' || c == '_' ||
                                c == '~';
        if (unreserved) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace platform
