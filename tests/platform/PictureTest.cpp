#include "platform/Picture.h"

#include <gtest/gtest.h>

#include "platform/Crypto.h"

namespace {

using engine::Color;
using engine::Texture;

std::vector<std::uint8_t> Png(int w, int h) {
    return Texture(w, h, Color::Red()).EncodeToPNG();
}

TEST(Picture, ALargePhotoIsStoredWithItsLargerSideAt256) {
    const Texture photo(1024, 512, Color(0.2f, 0.4f, 0.6f, 1.f));
    auto small = platform::ScaleToFit(photo, 256);
    ASSERT_TRUE(small);
    EXPECT_EQ(small->width(), 256);
    EXPECT_EQ(small->height(), 128);
    const std::string text = platform::EncodePictureText(*small);
    auto back = platform::DecodePictureText(text);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->width(), 256);
    EXPECT_EQ(back->height(), 128);
    EXPECT_NEAR(back->GetPixel(10, 10).b, 0.6f, 0.02f);
    // A picture that fits already keeps its size.
    EXPECT_EQ(platform::ScaleToFit(Texture(100, 40), 256)->width(), 100);
}

TEST(Picture, BadOrOversizedPicturesDecodeToNothing) {
    auto header = Png(8, 8);
    auto huge = header;  // claims 5000 x 8 in its header
    huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = 0x88;
    struct Case {
        std::string name, text;
    };
    const Case cases[] = {
        {"empty", ""},
        {"not Base64", "%%%%"},
        {"not a PNG", platform::Base64Encode(std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9'})},
        {"side over 4096", platform::Base64Encode(huge)},
        {"text over the byte cap", std::string(3 * 1024 * 1024, 'A')},
        {"cut PNG", platform::Base64Encode(std::span(header).first(40))},
    };
    for (const Case& c : cases) EXPECT_FALSE(platform::DecodePictureText(c.text)) << c.name;
    EXPECT_TRUE(platform::DecodePictureText(platform::Base64Encode(header)));
}

}  // namespace
