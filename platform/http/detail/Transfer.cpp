/*
 * Prepares a curl handle from a Transfer's request and gathers the answer into the same Transfer.
 * PrepareTransfer validates the request, sets the options and registers OnBody and OnHeader, which
 * curl calls later with the Transfer as their user pointer. The Transfer must therefore outlive
 * the handle's use and must not move.
 */
#include "platform/http/detail/Transfer.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

namespace platform::http::detail {
namespace {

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
    if (t.response.body.size() + n > t.request.maxBodyBytes) {
        // Records the reason, since curl's own result will say only that writing failed.
        t.tooLarge = true;
        return 0;  // makes curl stop the transfer with a write error
    }
    t.response.body.append(data, n);
    return n;
}

size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& t = *static_cast<Transfer*>(user);
    const size_t n = size * count;
    const std::string_view line(data, n);
    // A new status line (after "100 Continue") starts a new set of headers.
    if (line.starts_with("HTTP/")) {
        t.response.headers.clear();
        return n;
    }
    const auto colon = line.find(':');
    // Skips lines without a colon, such as the blank line that ends the headers.
    if (colon == std::string_view::npos) return n;
    t.response.headers.push_back(
        {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    return n;
}

// Case-sensitive: "GET" passes, "get" is refused.
bool KnownMethod(std::string_view m) {
    static constexpr std::array<std::string_view, 5> kMethods{"GET", "PUT", "POST", "PATCH",
                                                              "DELETE"};
    return std::find(kMethods.begin(), kMethods.end(), m) != kMethods.end();
}

// A line break inside a name or value would end that header early and let the rest go out as
// another header line.
bool SafeHeaderText(std::string_view s) {
    return std::none_of(s.begin(), s.end(), [](char c) { return c == '\r' || c == '\n'; });
}

}  // namespace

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
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its timeouts, which matters in a program with several
    // threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(r.connectTimeout.count()));
    curl_easy_setopt(e, CURLOPT_TIMEOUT_MS, static_cast<long>(r.timeout.count()));
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(e, CURLOPT_PRIVATE, &t);
    if (r.method != "GET") {
        // Replaces only the method word; the body options below are what make curl send data.
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, r.method.c_str());
        // PUT, POST and PATCH declare a body even when it is empty, so they go out with length 0.
        // DELETE carries one only when there is something to send.
        if (r.method != "DELETE" || !r.body.empty()) {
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
        // curl copies the text into the list, so the temporary string may go.
        t.headerList = curl_slist_append(t.headerList, (h.name + ": " + h.value).c_str());
    }
    // The list itself is not copied; it stays with the Transfer and is freed in its destructor.
    curl_easy_setopt(e, CURLOPT_HTTPHEADER, t.headerList);
    return {};
}

}  // namespace platform::http::detail
