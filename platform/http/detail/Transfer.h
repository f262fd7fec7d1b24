// One running transfer of HttpClient: the curl handle, its header list and what arrived so far.
#pragma once

#include <curl/curl.h>

#include <cstddef>
#include <string>

#include "platform/http/HttpClient.h"

namespace platform::http::detail {

struct Transfer {
    RequestId id = 0;
    HttpRequest request;
    HttpClient::Callback callback;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    HttpResponse response;
    bool tooLarge = false;
    std::string startError;  // set when the request could not start at all

    Transfer() = default;
    Transfer(const Transfer&) = delete;
    Transfer& operator=(const Transfer&) = delete;
    ~Transfer() {
        if (headerList) curl_slist_free_all(headerList);
        if (easy) curl_easy_cleanup(easy);
    }
};

// Fills `t.easy` for its request (in HttpClient.cpp); returns an error text when the request
// cannot be made.
std::string PrepareTransfer(Transfer& t);

}  // namespace platform::http::detail
