/*
 * Writes text as a key built from letters, digits, "-", "_", "~" and "!", and reads it back; a
 * separate function does ordinary percent-encoding. Both encoders work byte by byte, so a UTF-8
 * letter of two bytes becomes two escapes.
 */
#include "platform/rest/PathKey.h"

#include <string_view>

namespace platform::rest {
namespace {

constexpr std::string_view kHex = "0123456789ABCDEF";

// Keeps letters, digits, "-", "_" and "~": the result needs no percent-encoding in an address,
// which the database would otherwise have to decode (and servers differ on whether they do).
bool MustEscape(unsigned char c) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      c == '-' || c == '_' || c == '~';
    return !kept;
}

// Takes only the uppercase digits that the encoder writes; "!2e" does not decode.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

// "a.b" becomes "a!2Eb". "!" is escaped too, as "!21", so in a key it always starts an escape.
std::string EncodePathKey(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (!MustEscape(c)) {
            out += ch;
            continue;
        }
        out += '!';
        out += kHex[c >> 4];
        out += kHex[c & 15];
    }
    return out;
}

std::optional<std::string> DecodePathKey(std::string_view key) {
    std::string out;
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] != '!') {
            out += key[i];
            continue;
        }
        // Two digits must follow: in "a!2" the mark is at 1, and 1 + 2 reaches the size 3, so
        // nothing is returned.
        if (i + 2 >= key.size()) return std::nullopt;
        const int hi = HexValue(key[i + 1]), lo = HexValue(key[i + 2]);
        if (hi < 0 || lo < 0) return std::nullopt;
        out += static_cast<char>(hi * 16 + lo);
        i += 2;
    }
    return out;
}

// Unlike the key form this keeps "." and marks escapes with "%": "a b/c" becomes "a%20b%2Fc".
std::string UrlEncode(std::string_view text) {
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                                (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.' ||
                                c == '~';
        if (unreserved) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace platform::rest
