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

std::shared_ptr<engine::Texture> DecodePicture(std::span<const std::uint8_t> bytes) {
    if (bytes.size() > kMaxPictureBytes) return nullptr;
    const auto size = PngSize(bytes);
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
    return DecodePicture(*bytes);
}

std::shared_ptr<engine::Texture> ScaleToFit(const engine::Texture& picture, int maxSide) {
    const int w = picture.width(), h = picture.height();
    if (maxSide <= 0) return nullptr;
    if (std::max(w, h) <= maxSide) return engine::Texture::FromPixels(w, h, picture.pixels());
    const double scale = double(maxSide) / std::max(w, h);
    const int nw = std::max(1, int(w * scale + 0.5)), nh = std::max(1, int(h * scale + 0.5));
    std::vector<std::uint8_t> out(std::size_t(nw) * nh * 4);
    if (!stbir_resize_uint8(picture.pixels().data(), w, h, 0, out.data(), nw, nh, 0, 4))
        return nullptr;
    return engine::Texture::FromPixels(nw, nh, std::move(out));
}

std::string EncodePictureText(const engine::Texture& picture) {
    const auto png = picture.EncodeToPNG();
    if (png.empty()) return {};
    return Base64Encode(png);
}

}  // namespace platform
