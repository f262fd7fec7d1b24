#include "promo/UsagePing.h"

#include "platform/rest/PathKey.h"

namespace promo {

std::string UsagePingAddress(const std::string& endpoint, const std::string& value,
                             const std::string& gameName) {
    if (endpoint.rfind("http://", 0) != 0 && endpoint.rfind("https://", 0) != 0) return {};
    return endpoint + "passedValue='" + platform::rest::UrlEncode(value) + "'&gameName='" +
           platform::rest::UrlEncode(gameName) + "'";
}

}  // namespace promo
