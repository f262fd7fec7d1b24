/*
 * Checks two escaping schemes: one turns text into a database path key and back, the other encodes
 * text for a URL. Path keys mark an escape with '!' and URLs with '%'.
 */
#include "platform/rest/PathKey.h"

#include <gtest/gtest.h>

namespace {

using platform::rest::DecodePathKey;
using platform::rest::EncodePathKey;
using platform::rest::UrlEncode;

TEST(PathKey, EncodesEveryCharacterTheDatabaseRefusesAndReadsBack) {
    struct Case {
        std::string text, key;
    };
    // '!' must itself be escaped, to !21, or it would read back as the start of an escape.
    const Case cases[] = {
        {"abcXYZ019-_~", "abcXYZ019-_~"},
        {"winner1Ann.Lee", "winner1Ann!2ELee"},
        {"a/b", "a!2Fb"},
        {"$[]#", "!24!5B!5D!23"},
        {"!", "!21"},
        {"%2E", "!252E"},
        {"line\nbreak\x7f", "line!0Abreak!7F"},
        {"ü", "!C3!BC"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EncodePathKey(c.text), c.key) << c.text;
        EXPECT_EQ(DecodePathKey(c.key), c.text) << c.key;
    }
}

TEST(PathKey, MalformedEscapesDoNotDecode) {
    // Lowercase !2e is refused because the encoder writes uppercase digits, which leaves one key
    // per text.
    for (const char* bad : {"!", "!2", "!zz", "a!G1", "!2e"})
        EXPECT_FALSE(DecodePathKey(bad)) << bad;
}

TEST(PathKey, UrlEncodeLeavesOnlyUnreservedCharacters) {
    EXPECT_EQ(UrlEncode("aZ0-._~"), "aZ0-._~");
    EXPECT_EQ(UrlEncode("a b&c=d?e#f/g+h"), "a%20b%26c%3Dd%3Fe%23f%2Fg%2Bh");
    EXPECT_EQ(UrlEncode("\xC3\xBC"), "%C3%BC");
}

}  // namespace
