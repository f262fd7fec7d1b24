// Picture — pictures from outside the game (profile pictures that travel as Base64 text of PNG
// bytes, promotion pictures fetched as PNG or JPEG files), decoded only after their size is
// checked.
//
//   auto tex = platform::DecodePictureText(record.dpUrl);      // null when too big or not a PNG
//   auto small = platform::ScaleToFit(*tex, 256);              // larger side at most 256
//   std::string text = platform::EncodePictureText(*small);    // PNG, then Base64
//
// Caps: the text at most 2 MB of PNG bytes (about 2.7 MB of Base64) and at most 4096 pixels a
// side, read from the PNG or JPEG header before anything is decoded, so a hostile record cannot
// make the game allocate gigabytes. A bad picture gives null and never throws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "engine/render/Texture.h"

namespace platform {

inline constexpr std::size_t kMaxPictureBytes = 2u * 1024 * 1024;
inline constexpr int kMaxPictureSide = 4096;

struct PictureSize {
    int width = 0;
    int height = 0;
};

// The size a PNG header declares; nothing when the bytes are not a PNG.
std::optional<PictureSize> PngSize(std::span<const std::uint8_t> bytes);
// The size a JPEG's first frame header declares; nothing when the bytes are not a JPEG or end
// before that header.
std::optional<PictureSize> JpegSize(std::span<const std::uint8_t> bytes);
// PNG or JPEG bytes to a texture, within the caps.
std::shared_ptr<engine::Texture> DecodePicture(std::span<const std::uint8_t> bytes);
// Base64 text of PNG bytes to a texture, within the caps.
std::shared_ptr<engine::Texture> DecodePictureText(std::string_view base64);
// A copy whose larger side is at most `maxSide` (the same picture when it already fits).
std::shared_ptr<engine::Texture> ScaleToFit(const engine::Texture& picture, int maxSide);
// PNG bytes as Base64 text ("" on failure).
std::string EncodePictureText(const engine::Texture& picture);

}  // namespace platform
