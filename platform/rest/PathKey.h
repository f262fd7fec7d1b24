// PathKey — turns any text (an account id, a player's name) into one safe path segment of the
// realtime database, and back.
//
//   EncodePathKey("winner1Ann.Lee")  -> "winner1Ann!2ELee"
//   EncodePathKey("a/b")             -> "a!2Fb"        (no second segment, no redirected write)
//
// The database refuses ".", "#", "$", "[", "]", "/" and control characters in keys and decodes
// percent-escapes before it checks them, so a percent-escape cannot carry them either. Every byte
// other than an ASCII letter, digit, "-", "_" or "~" (so also "!", the escape itself, blanks and
// the bytes of UTF-8) becomes "!" and two upper-case hex digits. The result goes into an address
// as it is, needing no percent-encoding.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform::rest {

std::string EncodePathKey(std::string_view text);
// Nothing for a malformed escape.
std::optional<std::string> DecodePathKey(std::string_view key);
// Percent-encodes everything but unreserved characters (for query values and path segments).
std::string UrlEncode(std::string_view text);

}  // namespace platform::rest
