// UsagePing — the address of a one-time usage ping.
//
// The endpoint (a setting, including its "?") receives the query keys "passedValue" and
// "gameName", each value wrapped in the single quotes the endpoint expects. The values are
// percent-encoded inside the quotes, so a value holding "&", "#", "'" or spaces cannot add or cut
// off query keys. No endpoint, or one that is not an http(s) address, gives no address: nothing
// is sent.
#pragma once

#include <string>

namespace promo {

std::string UsagePingAddress(const std::string& endpoint, const std::string& value,
                             const std::string& gameName);

}  // namespace promo
