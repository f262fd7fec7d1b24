/*
 * Compares the SHA-256 and Base64 helpers with fixed vectors; the round trips read one table in
 * both directions, and a separate list holds near-miss texts that must decode to nothing.
 */
#include <gtest/gtest.h>

#include "platform/Crypto.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

TEST(PlatformCrypto, Sha256MatchesTheStandardTestVector) {
    const auto digest = platform::Sha256("abc");
    const Bytes expected = {0xba, 0x78, 0x16, 0xbf, 0x8f, 0x01, 0xcf, 0xea, 0x41, 0x41, 0x40,
                            0xde, 0x5d, 0xae, 0x22, 0x23, 0xb0, 0x03, 0x61, 0xa3, 0x96, 0x17,
                            0x7a, 0x9c, 0xb4, 0x10, 0xff, 0x61, 0xf2, 0x00, 0x15, 0xad};
    EXPECT_EQ(Bytes(digest.begin(), digest.end()), expected);
}

TEST(PlatformCrypto, Base64RoundTripsWithStandardFill) {
    // One, two and three bytes need two, one and no fill characters; FB FF BF splits into the
    // six-bit values 62, 63, 62, 63, so it covers both digits, + and /, that the URL alphabet
    // writes differently.
    const std::vector<std::pair<Bytes, std::string>> cases = {
        {{}, ""},
        {{0x01}, "AQ=="},
        {{0x01, 0x02}, "AQI="},
        {{0x01, 0x02, 0x03}, "AQID"},
        {{0xFB, 0xFF, 0xBF}, "+/+/"},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(platform::Base64Encode(bytes), text);
        EXPECT_EQ(platform::Base64Decode(text), bytes);
    }
}

TEST(PlatformCrypto, Base64RejectsEverythingButTheCanonicalForm) {
    for (const char* text : {"AQ", "AQ=", "A===", "====", "A=Q=", "AQ==AQ==", " AQ==", "AQ==\n",
                             "AQ\n==", "-_8=", "AQ*=", "AQ=A"}) {
        SCOPED_TRACE(text);
        EXPECT_FALSE(platform::Base64Decode(text));
    }
}

}  // namespace
