/*
 * Turns encoded PNG or JPEG data, raw or as base64 text, into textures, and scales textures or
 * encodes them again. Decoding goes from cheap checks to costly ones: the data length, then the
 * dimensions read straight from the header, and only then the full decode, whose result must have
 * those same dimensions. Refused input gives null or an empty result.
 */
#include "platform/Picture.h"

#include <algorithm>
#include <array>

#include "platform/Crypto.h"

#define STB_IMAGE_RESIZE_STATIC
#define STB_IMAGE_RESIZE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#endif
#include <stb_image_resize.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

namespace platform {
namespace {

// The caller must make sure that at + 3 is inside b. Bytes 00 00 01 00 give 256.
std::uint32_t BigEndian32(std::span<const std::uint8_t> b, std::size_t at) {
    return (std::uint32_t(b[at]) << 24) | (std::uint32_t(b[at + 1]) << 16) |
           (std::uint32_t(b[at + 2]) << 8) | std::uint32_t(b[at + 3]);
}

}  // namespace

std::optional<PictureSize> PngSize(std::span<const std::uint8_t> bytes) {
    static constexpr std::array<std::uint8_t, 16> kStart{
        0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R'};
    if (bytes.size() < 24 || !std::equal(kStart.begin(), kStart.end(), bytes.begin()))
        return std::nullopt;
    const std::uint32_t w = BigEndian32(bytes, 16), h = BigEndian32(bytes, 20);
    if (w == 0 || h == 0 || w > 0x7FFFFFFF || h > 0x7FFFFFFF) return std::nullopt;
    return PictureSize{int(w), int(h)};
}

std::optional<PictureSize> JpegSize(std::span<const std::uint8_t> bytes) {
    if (bytes.size() < 4 || bytes[0] != 0xFF || bytes[1] != 0xD8) return std::nullopt;
    // Walk the marker segments up to the first frame header (SOF0..SOF15 but DHT, JPG, DAC).
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (bytes[at] != 0xFF) return std::nullopt;
        const std::uint8_t marker = bytes[at + 1];
        if (marker == 0xFF) {  // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) {  // no length field
            at += 2;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) return std::nullopt;  // image data before a frame
        const std::size_t length = (std::size_t(bytes[at + 2]) << 8) | bytes[at + 3];
        if (length < 2) return std::nullopt;
        const bool frame =
            marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frame) {
            // The length must cover itself (2), a byte skipped here (1), height (2) and width (2),
            // seven in all. Height comes first: 04 38 07 80 means 1080 high and 1920 wide.
            if (length < 7 || at + 9 > bytes.size()) return std::nullopt;
            const int h = (int(bytes[at + 5]) << 8) | bytes[at + 6];
            const int w = (int(bytes[at + 7]) << 8) | bytes[at + 8];
            if (w == 0 || h == 0) return std::nullopt;
            return PictureSize{w, h};
        }
        // length includes its own two bytes but not the marker: a segment at 2 with length 16 puts
        // the next marker at 20.
        at += 2 + length;
    }
    return std::nullopt;
}

std::shared_ptr<engine::Texture> DecodePicture(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxPictureBytes) return nullptr;
    auto size = PngSize(bytes);
    if (!size) size = JpegSize(bytes);
    // Judging the declared size first keeps a small file that claims huge dimensions from being
    // unpacked.
    if (!size || size->width > kMaxPictureSide || size->height > kMaxPictureSide) return nullptr;
    auto texture = engine::Texture::FromEncoded(bytes);
    if (!texture || texture->width() != size->width || texture->height() != size->height)
        return nullptr;
    return texture;
}

std::shared_ptr<engine::Texture> DecodePictureText(std::string_view base64) {
    // Base64 grows bytes by 4/3: refuse the text before decoding it.
    if (base64.empty() || base64.size() > (kMaxPictureBytes / 3 + 1) * 4) return nullptr;
    const auto bytes = Base64Decode(base64);
    if (!bytes) return nullptr;
    // The text limit above rounds up to whole groups of four characters, so slightly too many
    // bytes can get this far; DecodePicture applies the exact limit.
    return DecodePicture(*bytes);
}

std::shared_ptr<engine::Texture> ScaleToFit(const engine::Texture& picture, int maxSide) {
    const int w = picture.width(), h = picture.height();
    if (maxSide <= 0) return nullptr;
    if (std::max(w, h) <= maxSide) return engine::Texture::FromPixels(w, h, picture.pixels());
    const double scale = double(maxSide) / std::max(w, h);
    // Rounds to the nearest pixel and keeps at least one: 4000x1000 with maxSide 512 scales by
    // 0.128 to 512x128, while the short side of 3000x1 at 300 would round to 0 and becomes 1.
    const int nw = std::max(1, int(w * scale + 0.5)), nh = std::max(1, int(h * scale + 0.5));
    std::vector<std::uint8_t> out(std::size_t(nw) * nh * 4);
    // A stride of 0 means rows without padding; the 4 is the number of channels, matching the
    // buffer size above.
    if (!stbir_resize_uint8(picture.pixels().data(), w, h, 0, out.data(), nw, nh, 0, 4))
        return nullptr;
    return engine::Texture::FromPixels(nw, nh, std::move(out));
}

std::string EncodePictureText(const engine::Texture& picture) {
    const auto png = picture.EncodeToPNG();
    // An empty text marks failure, and DecodePictureText refuses it in turn.
    if (png.empty()) return {};
    return Base64Encode(png);
}

}  // namespace platform
