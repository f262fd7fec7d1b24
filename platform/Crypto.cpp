#include "platform/Crypto.h"

#include <openssl/evp.h>

#include <climits>

namespace platform {

namespace {

bool IsBase64Letter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' ||
           c == '/';
}

// OpenSSL's block decoder accepts surrounding whitespace and "=" in odd places, and reports the
// fill as extra zero bytes; the canonical form is checked here first so the result is exact.
// Returns the number of fill characters, or -1 when the text is not canonical.
int CanonicalFill(std::string_view text) {
    if (text.size() % 4 != 0) return -1;
    std::size_t letters = text.size();
    while (letters > 0 && text.size() - letters < 2 && text[letters - 1] == '=') --letters;
    for (std::size_t i = 0; i < letters; ++i)
        if (!IsBase64Letter(text[i])) return -1;
    return static_cast<int>(text.size() - letters);
}

}  // namespace

Sha256Digest Sha256(std::string_view data) {
    Sha256Digest digest{};
    unsigned int length = 0;
    // EVP_Digest is a one-shot over the default provider's SHA-256; it cannot fail for in-memory
    // data short of an allocation failure, in which case the zero digest never matches anything.
    EVP_Digest(data.data(), data.size(), digest.data(), &length, EVP_sha256(), nullptr);
    return digest;
}

std::string Base64Encode(std::span<const std::uint8_t> bytes) {
    // EVP_EncodeBlock takes an int length; nothing the game encodes comes near that limit.
    if (bytes.empty() || bytes.size() > static_cast<std::size_t>(INT_MAX / 4 * 3)) return {};
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    return out;
}

std::optional<std::vector<std::uint8_t>> Base64Decode(std::string_view text) {
    const int fill = CanonicalFill(text);
    if (fill < 0 || text.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
    std::vector<std::uint8_t> out(3 * (text.size() / 4) + 1);
    if (text.empty()) return std::vector<std::uint8_t>{};
    const int n = EVP_DecodeBlock(out.data(), reinterpret_cast<const unsigned char*>(text.data()),
                                  static_cast<int>(text.size()));
    if (n < fill) return std::nullopt;
    out.resize(static_cast<std::size_t>(n - fill));
    return out;
}

}  // namespace platform
