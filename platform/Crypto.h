// Crypto — the SHA-256 digest and the standard Base64 text form, both done by OpenSSL.
//
//   Sha256("abc")                  -> the 32 digest bytes
//   Base64Encode(bytes)            -> standard alphabet, "=" fill, no line breaks
//   Base64Decode("AQ==")           -> the bytes {1}; nothing for text that is not canonical Base64
//
// Decoding is strict: the length must be a multiple of four, only the standard alphabet is allowed,
// and "=" may appear only as one or two fill characters at the very end. Whitespace, line breaks
// and the URL-safe alphabet are rejected. No call throws or crashes on any input.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

using Sha256Digest = std::array<std::uint8_t, 32>;

Sha256Digest Sha256(std::string_view data);

std::string Base64Encode(std::span<const std::uint8_t> bytes);
std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text);

}  // namespace platform
