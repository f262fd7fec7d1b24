// PictureDecoder — turns downloaded picture bytes (PNG or JPEG) into RGBA pixels, safely.
//
// The header is read first: a picture whose width or height is 0 or above kMaxSide, or whose
// bytes exceed kMaxBytes, is refused before any pixel is decoded, so a hostile file cannot make
// the game allocate gigabytes. Anything stb_image cannot read is refused with its reason.
//
//   std::string why;
//   if (auto pic = platform::DecodePicture(bytes, why)) use(pic->width, pic->height, pic->rgba);
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace platform {

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  // width * height * 4 bytes, top row first
};

inline constexpr int kMaxPictureSide = 2048;
inline constexpr std::size_t kMaxPictureBytes = 4u << 20;

std::optional<Picture> DecodePicture(std::span<const std::uint8_t> bytes, std::string& error);

}  // namespace platform
