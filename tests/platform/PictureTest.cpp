/*
 * Tests scaling, encoding and decoding of pictures, both as Base64 text and as raw PNG or JPEG
 * bytes. Valid pictures are made in memory and then cut or edited at known offsets, so that a
 * refusal can be traced to the change. Width and height are read from the file header, which lets
 * a picture be refused for a side over 4096 whatever its pixels hold.
 */
#include "platform/Picture.h"

#include <gtest/gtest.h>

#include "platform/Crypto.h"

// The game writes no JPEG itself; the tests make their own with a private copy of the writer.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace {

using engine::Color;
using engine::Texture;

std::vector<std::uint8_t> Png(int w, int h) {
    return Texture(w, h, Color::Red()).EncodeToPNG();
}

TEST(Picture, ALargePhotoIsStoredWithItsLargerSideAt256) {
    const Texture photo(1024, 512, Color(0.2f, 0.4f, 0.6f, 1.f));
    // Both sides shrink by the same factor: 256 / 1024 is a quarter, so the height becomes 512 / 4
    // = 128.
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
    // A PNG keeps its width big-endian at bytes 16 to 19, after the 8-byte signature and the
    // length and type of the first chunk; 0x1388 is 5000.
    huge[16] = 0, huge[17] = 0, huge[18] = 0x13, huge[19] = 0x88;
    struct Case {
        std::string name, text;
    };
    // The cut PNG keeps 40 bytes: the signature and the header chunk take 33, so its size is
    // readable but the picture data is not there.
    const Case cases[] = {
        {"empty", ""},
        {"not Base64", "%%%%"},
        {"not a PNG", platform::Base64Encode(std::vector<std::uint8_t>{'G', 'I', 'F', '8', '9'})},
        {"side over 4096", platform::Base64Encode(huge)},
        {"text over the byte cap", std::string(3 * 1024 * 1024, 'A')},
        {"cut PNG", platform::Base64Encode(std::span(header).first(40))},
    };
    for (const Case& c : cases) EXPECT_FALSE(platform::DecodePictureText(c.text)) << c.name;
    // The unedited picture decodes, so the rows built from it fail because of their changes and
    // not because of the sample.
    EXPECT_TRUE(platform::DecodePictureText(platform::Base64Encode(header)));
}

std::vector<std::uint8_t> Jpeg(int w, int h) {
    std::vector<std::uint8_t> rgb(std::size_t(w) * h * 3, 200), out;
    stbi_write_jpg_to_func(
        [](void* ctx, void* data, int size) {
            // The writer delivers the JPEG in pieces through a plain function pointer, so the
            // lambda captures nothing and receives the output vector as ctx.
            auto* o = static_cast<std::vector<std::uint8_t>*>(ctx);
            o->insert(o->end(), static_cast<std::uint8_t*>(data),
                      static_cast<std::uint8_t*>(data) + size);
        },
        &out, w, h, 3, rgb.data(), 90);
    return out;
}

// Promotion pictures arrive as files: PNG or JPEG, with the same caps read from the header.
TEST(Picture, JpegFilesAreReadWithTheirHeaderSizeCheckedFirst) {
    const auto jpeg = Jpeg(30, 20);
    ASSERT_FALSE(jpeg.empty());
    const auto size = platform::JpegSize(jpeg);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 30);
    EXPECT_EQ(size->height, 20);
    auto tex = platform::DecodePicture(jpeg);
    ASSERT_TRUE(tex);
    EXPECT_EQ(tex->width(), 30);
    EXPECT_EQ(tex->height(), 20);
    EXPECT_TRUE(platform::DecodePicture(Png(3, 5)));

    // Find the frame header and make it claim a side past the cap.
    auto huge = jpeg;
    // The search starts past the two-byte start marker. If no frame header is found, sof ends at
    // the last byte and the ASSERT below stops the test before it writes out of range.
    std::size_t sof = 2;
    while (sof + 1 < huge.size() && !(huge[sof] == 0xFF && huge[sof + 1] == 0xC0)) ++sof;
    ASSERT_LT(sof + 9, huge.size());
    // After the marker come two bytes of length, one of precision and two of height, so the width
    // sits at sof + 7 and sof + 8.
    huge[sof + 7] = 0x13, huge[sof + 8] = 0x88;  // 5000 wide
    struct Case {
        std::string name;
        std::vector<std::uint8_t> bytes;
    };
    // A segment length counts its own two bytes, so a value of one is impossible. The cut at sof +
    // 12 keeps the width and height but loses the image data.
    const Case cases[] = {
        {"side over 4096", huge},
        {"only the start marker", {0xFF, 0xD8}},
        {"cut before the frame header", std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + 6)},
        {"image data before any frame header", {0xFF, 0xD8, 0xFF, 0xDA, 0x00, 0x02}},
        {"segment length below two", {0xFF, 0xD8, 0xFF, 0xE0, 0x00, 0x01, 0, 0, 0, 0}},
        {"cut after the frame header",
         std::vector<std::uint8_t>(jpeg.begin(), jpeg.begin() + int(sof) + 12)},
        {"over the byte cap",
         [&] {
             auto big = jpeg;
             // A whole picture with zeros appended, one byte past the cap, so its length is the
             // only thing that changed.
             big.resize(platform::kMaxPictureBytes + 1);
             return big;
         }()},
    };
    for (const Case& c : cases) EXPECT_FALSE(platform::DecodePicture(c.bytes)) << c.name;
    ASSERT_TRUE(platform::JpegSize(huge));
    EXPECT_EQ(platform::JpegSize(huge)->width, 5000) << "refused by its size, not by its bytes";
}

}  // namespace
