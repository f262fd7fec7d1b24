#include "promo/UsagePing.h"

#include "platform/HttpClient.h"

namespace promo {

std::string UsagePingAddress(const std::string& endpoint, const std::string& value,
                             const std::string& gameName) {
    if (endpoint.rfind("http://", 0) != 0 && endpoint.rfind("https://", 0) != 0) return {};
    return endpoint + "passedValue='" + platform::UrlEncode(value) + "'&gameName='" +
           platform::UrlEncode(gameName) + "'";
}

}  // namespace promo
